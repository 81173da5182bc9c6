/*
 * Builds the palette's page list and lays it out as label tabs above glyph buttons. The registry's
 * own pages come first, then the standard pages, holding only registered classes the designer can
 * create. FButtons and FButtonPage run side by side, so a button's page decides whether
 * SetActivePage shows it. Pick keeps the buttons' down state and the page shown in step.
 */
#include "host/PaletteStrip.h"

#include <algorithm>

#include "platform/core/SysUtils.h"

namespace vx {

namespace {

struct TStandardPage {
  const char* name;
  std::vector<const char*> classes;
};

// The platform's controls as the classic IDE groups them on its pages.
const std::vector<TStandardPage>& StandardPages() {
  // Built once, on the first call, and shared by every strip after that.
  static const std::vector<TStandardPage> pages = {
      {"Standard",
       {"TMainMenu", "TPopupMenu", "TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TRadioButton", "TListBox",
        "TComboBox", "TGroupBox", "TRadioGroup", "TPanel", "TActionList"}},
      {"Additional",
       {"TBitBtn", "TSpeedButton", "TImage", "TShape", "TBevel", "TScrollBox", "TCheckListBox", "TSplitter",
        "TStaticText", "TLabeledEdit"}},
      {"Win32", {"TPageControl", "TImageList", "TTrackBar", "TProgressBar", "TUpDown", "TStatusBar"}},
      {"System", {"TTimer"}},
      {"Samples", {"TSpinEdit"}},
      {"Dialogs", {"TOpenDialog", "TSaveDialog"}},
  };
  return pages;
}

}  // namespace

// The registry's pages come first in the result, so the duplicate check below sees a class the
// package placed before it reaches any standard page.
std::vector<vcl::TPalettePage> PalettePages(const vcl::TDesignRegistry& Registry) {
  std::vector<vcl::TPalettePage> pages = Registry.Palette();
  for (const TStandardPage& standard : StandardPages()) {
    vcl::TPalettePage page{standard.name, {}};
    for (const char* name : standard.classes) {
      const vcl::TClass c = vcl::GetClass(name);
      // Only what the designer can create, and a class the package put on a page of its own stays there.
      if (!c || !c->create || !c->InheritsFrom(vcl::TComponent::StaticClass())) continue;
      // The search also covers standard pages already added, so a class keeps its first place. For
      // example, a TButton on the package's page "Mine" does not appear again on Standard.
      if (std::ranges::any_of(pages, [&](const vcl::TPalettePage& p) { return std::ranges::count(p.Classes, c) > 0; }))
        continue;
      page.Classes.push_back(c);
    }
    // A standard page whose classes are all unregistered or already placed is dropped, so page
    // indexes count only the pages shown.
    if (!page.Classes.empty()) pages.push_back(std::move(page));
  }
  return pages;
}

TPaletteStrip::TPaletteStrip(vcl::TWinControl* Parent, const vcl::TDesignRegistry& Registry, vcl::HINSTANCE Package)
    : FPages(PalettePages(Registry)) {
  // A parent with no owner owns the tabs and buttons itself.
  vcl::TComponent* owner = Parent->Owner() ? Parent->Owner() : Parent;
  for (std::size_t index = 0; index < FPages.size(); ++index) {
    const vcl::TPalettePage& page = FPages[index];
    auto* tab = new vcl::TLabel(owner);
    tab->SetParent(Parent);
    tab->SetCaption(page.Name);
    tab->SetTop(2);
    // The tag holds the page index that TabClick reads back.
    tab->SetTag(static_cast<std::int64_t>(index));
    tab->SetOnClick(vcl::TNotifyEvent(this, &TPaletteStrip::TabClick));
    FTabs.push_back(tab);
    // Each page's buttons start again at x = 4 and take Size + 2 pixels each. Buttons of different
    // pages share places, and only the active page's buttons are visible.
    int x = 4;
    for (vcl::TClass c : page.Classes) {
      auto* button = new TPaletteButton(owner, c, PaletteGlyph(Package, c));
      button->SetParent(Parent);
      button->SetLeft(x);
      button->SetTop(TabHeight + 2);
      button->SetOnClick(vcl::TNotifyEvent(this, &TPaletteStrip::ButtonClick));
      FButtons.push_back(button);
      FButtonPage.push_back(static_cast<int>(index));
      x += TPaletteButton::Size + 2;
    }
  }
  // FActivePage starts at -1, so this call is not skipped as a repeat and it sets the bold tab,
  // the tab positions and the button visibility. With no pages it does nothing.
  SetActivePage(0);
}

void TPaletteStrip::SetActivePage(int Index) {
  // Out-of-range indexes and the page already shown are ignored.
  if (Index < 0 || Index >= PageCount() || Index == FActivePage) return;
  FActivePage = Index;
  for (std::size_t i = 0; i < FTabs.size(); ++i) {
    const bool active = static_cast<int>(i) == Index;
    vcl::TFontStyles style;
    if (active) style.Include(vcl::fsBold);
    FTabs[i]->Font()->SetStyle(style);
  }
  // The active tab's bold name is wider: the tabs after it make room.
  int x = 4;
  for (vcl::TLabel* tab : FTabs) {
    tab->SetLeft(x);
    // Each tab is measured after its font is set, leaving a 12-pixel gap. Tabs 40 and 52 wide sit
    // at 4 and 56.
    x += tab->Width() + 12;
  }
  for (std::size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetVisible(FButtonPage[i] == Index);
}

TPaletteButton* TPaletteStrip::ButtonOf(vcl::TClass ComponentClass) const {
  for (TPaletteButton* button : FButtons)
    if (button->ComponentClass() == ComponentClass) return button;
  return nullptr;
}

vcl::TClass TPaletteStrip::Picked() const {
  for (TPaletteButton* button : FButtons)
    if (button->Down()) return button->ComponentClass();
  return nullptr;
}

void TPaletteStrip::Pick(vcl::TClass ComponentClass) {
  for (std::size_t i = 0; i < FButtons.size(); ++i) {
    // Only a button whose class matches stays down. A class no button has raises every button and
    // leaves the page as it is.
    const bool picked = FButtons[i]->ComponentClass() == ComponentClass;
    FButtons[i]->SetDown(picked);
    if (picked) SetActivePage(FButtonPage[i]);
  }
}

void TPaletteStrip::ButtonClick(vcl::TObject* Sender) {
  auto* button = static_cast<TPaletteButton*>(Sender);
  // A button that is already down drops the pick. Any other button picks its class and raises the
  // rest.
  Pick(button->Down() ? nullptr : button->ComponentClass());
}

void TPaletteStrip::TabClick(vcl::TObject* Sender) {
  SetActivePage(static_cast<int>(static_cast<vcl::TComponent*>(Sender)->Tag()));
}

}  // namespace vx
