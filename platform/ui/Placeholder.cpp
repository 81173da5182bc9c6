#include "platform/ui/Placeholder.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/core/FormReader.h"
#include "platform/core/KeptParts.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Published.h"

namespace vcl {

namespace {

// The size of a stand-in whose description gives none (a component that is
// no control: only its place on the form is stored).
constexpr int kDefaultWidth = 120;
constexpr int kDefaultHeight = 36;

template <class Properties>
auto* Kept(Properties& List, std::string_view Name) {
  auto at = std::ranges::find_if(List, [&](const TFormProperty& p) { return SameText(p.name, Name); });
  return at == List.end() ? nullptr : &*at;
}

}  // namespace

// Nothing of its own is published: what it stores is what was read.
VCL_PUBLISHED(TPlaceholderControl) {
  // Read from the description to place it; the writer stores what was read.
  published::Align(p);
  published::TabOrder(p);
  published::Visible(p);
}

// Created only for an unknown class, never by a name a form gives.
const bool placeholderSet = [] {
  UnRegisterClass(TPlaceholderControl::StaticClass());
  SetPlaceholderClass(TPlaceholderControl::StaticClass());
  return true;
}();

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
  SetColor(clBtnFace);
}

std::string TPlaceholderControl::StandInFor() const {
  const TKeptParts* kept = KeptParts();
  return kept ? kept->className : std::string();
}

void TPlaceholderControl::SetParentComponent(TComponent* Value) {
  TWinControl::SetParentComponent(Value);
  // A TabOrder read next takes this place back.
  if (InState(csLoading)) SetTabOrder(std::numeric_limits<int>::max());
}

void TPlaceholderControl::Loaded() {
  TWinControl::Loaded();
  const TKeptParts* kept = KeptParts();
  if (!kept || !Parent() || Kept(kept->properties, "Left") || Kept(kept->properties, "Top")) return;
  int index = 0;
  for (int i = 0; i < Parent()->ControlCount() && Parent()->Controls(i) != this; ++i)
    if (auto* sibling = dynamic_cast<TPlaceholderControl*>(Parent()->Controls(i)); sibling && sibling->FPlacedHere) ++index;
  const int top = dynamic_cast<TPlaceholderControl*>(Parent()) ? 32 : 4;
  SetBounds(4, top + index * (Height() + 4), Width(), Height());
  FPlacedHere = true;
  FPlace = BoundsRect();
}

void TPlaceholderControl::WriteState(TWriter& Writer) {
  // Aligned, the place follows the parent, and a place of its own making is
  // none to store: what was read stays.
  if (Align() == alNone && KeptParts() && !(FPlacedHere && BoundsRect() == FPlace)) {
    auto& properties = KeepParts().properties;
    const struct {
      const char* name;
      int value;
      int fallback;  // what the stand-in takes when the description says nothing
    } bounds[] = {{"Left", Left(), 0}, {"Top", Top(), 0}, {"Width", Width(), kDefaultWidth},
                  {"Height", Height(), kDefaultHeight}};
    for (const auto& b : bounds) {
      if (TFormProperty* p = Kept(properties, b.name)) {
        if (p->value.kind == TValueKind::Integer && p->value.integer != b.value) p->value = TFormValue::Integer(b.value);
      } else if (b.value != b.fallback) {
        properties.push_back({b.name, TFormValue::Integer(b.value), 0});
      }
    }
  }
  TWinControl::WriteState(Writer);
}

}  // namespace vcl
