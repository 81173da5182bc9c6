// Forms built from the resources of their class and its ancestors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FormStreaming.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"

using namespace vcl;

namespace {

// Shared across tests and cleared only by the first test. It records each TProbeItem's Loaded call
// in order, as Name or Name->PartnerName.
std::vector<std::string> loaded;

class TProbeItem : public TComponent {
  VCL_CLASS(TProbeItem, TComponent)

public:
  using TComponent::TComponent;
  std::string Label;
  TProbeItem* Partner = nullptr;
  // Loaded runs after reading, so Partner is already resolved and its name can be recorded.
  void Loaded() override {
    TComponent::Loaded();
    loaded.push_back(Name() + (Partner ? "->" + Partner->Name() : ""));
  }
};

VCL_PUBLISHED(TProbeItem) {
  p.String("Label", &TProbeItem::Label, &TProbeItem::Label);
  // A reference is written by the referenced component's name, as in "Partner = Left" below.
  p.Reference("Partner", &TProbeItem::Partner, &TProbeItem::Partner);
}

class TProbeBase : public TComponent {
  VCL_CLASS(TProbeBase, TComponent)

public:
  using TComponent::TComponent;
  TProbeItem* Left = nullptr;
  TProbeItem* Right = nullptr;
};

// The tests rely on these fields being filled with the children of the same name, since they check
// Left and Extra are non-null after reading.
VCL_PUBLISHED(TProbeBase) {
  p.Field("Left", &TProbeBase::Left);
  p.Field("Right", &TProbeBase::Right);
}

class TProbeDerived : public TProbeBase {
  VCL_CLASS(TProbeDerived, TProbeBase)

public:
  using TProbeBase::TProbeBase;
  TProbeItem* Extra = nullptr;
};

VCL_PUBLISHED(TProbeDerived) { p.Field("Extra", &TProbeDerived::Extra); }

// No resource is linked in for this class.
class TProbeOrphan : public TProbeBase {
  VCL_CLASS(TProbeOrphan, TProbeBase)

public:
  using TProbeBase::TProbeBase;
};

VCL_PUBLISHED(TProbeOrphan) {}

// The expected list has one entry per item, so each Loaded runs once. Left's partner must come
// from the ancestor's resource, since Left shows no differences in the inherited description
// below.
TEST(InitInheritedComponent, ReadsTheAncestorsResourcesFirstAndLoadsOnce) {
  loaded.clear();
  TProbeDerived form(nullptr);
  InitInheritedComponent(&form, TComponent::StaticClass());
  EXPECT_EQ(form.Name(), "ProbeDerived") << "the descendant's description names the root";
  EXPECT_EQ(form.Tag(), 2);
  ASSERT_NE(form.Left, nullptr);
  ASSERT_NE(form.Extra, nullptr);
  EXPECT_EQ(form.Right->Label, "derived");
  EXPECT_EQ(form.Extra->Partner, form.Left);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Left->Right", "Right", "Extra->Left"}));
}

// Both forms under one owner would get the same name, so the second gets the suffix _1.
TEST(InitInheritedComponent, ASecondFormUnderOneOwnerGetsANameOfItsOwn) {
  TComponent owner(nullptr);
  auto* first = new TProbeDerived(&owner);
  auto* second = new TProbeDerived(&owner);
  InitInheritedComponent(first, TComponent::StaticClass());
  InitInheritedComponent(second, TComponent::StaticClass());
  EXPECT_EQ(first->Name(), "ProbeDerived");
  EXPECT_EQ(second->Name(), "ProbeDerived_1");
}

TEST(InitInheritedComponent, AMissingResourceIsAClearError) {
  TProbeOrphan form(nullptr);
  try {
    InitInheritedComponent(&form, TComponent::StaticClass());
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& e) {
    // The class name appears in capitals in the message.
    EXPECT_EQ(e.Message(), "Resource TPROBEORPHAN not found");
  }
}

// Written against an initialised ancestor, only Tag, Right's Label and the new Extra appear, while
// Left is inherited with no differing properties.
TEST(InitInheritedComponent, AnInheritedFormWritesOnlyWhatDiffersFromItsAncestor) {
  TProbeBase ancestor(nullptr);
  TProbeDerived form(nullptr);
  InitInheritedComponent(&ancestor, TComponent::StaticClass());
  InitInheritedComponent(&form, TComponent::StaticClass());
  EXPECT_EQ(FormToText(WriteComponentToDescription(&form, &ancestor)),
            "inherited ProbeDerived: TProbeDerived\n"
            "  Tag = 2\n"
            "  inherited Left: TProbeItem\n"
            "  end\n"
            "  inherited Right: TProbeItem\n"
            "    Label = 'derived'\n"
            "  end\n"
            "  object Extra: TProbeItem\n"
            "    Partner = Left\n"
            "  end\n"
            "end\n");
}

TEST(WriteComponent, TheBinaryImageReadsBackIntoAnEqualForm) {
  TProbeDerived form(nullptr);
  InitInheritedComponent(&form, TComponent::StaticClass());
  TMemoryStream stream;
  WriteComponent(stream, &form);
  stream.SetPosition(0);
  TProbeDerived copy(nullptr);
  ReadComponent(stream, &copy);
  EXPECT_EQ(FormToText(WriteComponentToDescription(&copy)), FormToText(WriteComponentToDescription(&form)));
  // The reference is resolved within the copy, to its own Left rather than to the original form's.
  EXPECT_EQ(copy.Extra->Partner, copy.Left);
}

}  // namespace
