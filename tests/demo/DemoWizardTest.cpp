// The demo wizard's class: what it publishes of its form.
#include <gtest/gtest.h>

#include <memory>

#include "demo/vxWizards1.h"
#include "platform/core/Reflection.h"
#include "tests/ui/UiTestSupport.h"

namespace vx {
namespace {

using namespace vcl;

// Adds nothing to the UI test fixture; the wizard form is made and freed inside the test itself.
class DemoWizardTest : public vcl::testing::UiTest {};

TEST_F(DemoWizardTest, PublishesEveryPageAndEveryControlOnThePages) {
  // The form has no owner, so the unique_ptr alone frees it when the test ends.
  std::unique_ptr<TvxWizard1> w(TCustomForm::Create<TvxWizard1>(nullptr));
  const TPublishedTable& published = w->ClassType()->Published();
  for (TvxWizardPage* page :
       {w->WizardStartPage, w->vxWizardPageDemo, w->vxWizardPageFirstFinish, w->vxWizardPageSecondFinish}) {
    ASSERT_NE(page, nullptr);
    EXPECT_NE(published.FindField(page->Name()), nullptr) << page->Name();
    // Only controls placed directly on each page are checked; controls nested inside them are not.
    for (int i = 0; i < page->ControlCount(); ++i) {
      const std::string& name = page->Controls(i)->Name();
      EXPECT_NE(published.FindField(name), nullptr) << name << " on " << page->Name();
    }
  }
  // The fields are bound when the form is read.
  EXPECT_EQ(w->Image2, w->FindComponent("Image2"));
  EXPECT_EQ(w->Bevel5, w->FindComponent("Bevel5"));
  // These captions confirm that the form's text was read, not only that the fields exist.
  EXPECT_EQ(w->Label11->Caption(), "button.");
  EXPECT_EQ(w->LabelHeading3->Caption(), "Introducing the OnValidate event handler");
}

}  // namespace
}  // namespace vx
