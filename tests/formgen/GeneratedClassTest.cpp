// The classes formgen writes from forms compile, and bind when their form is
// read: every field set to its component, every handler the form names
// reached by name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/vxWizards1.h"
#include "demo/vxWizardsDemoFrm.h"
#include "generated/ExpertWizard.h"
#include "generated/GeneratedWizard.h"
#include "generated/Level3.h"
#include "generated/Plain.h"
#include "platform/core/Reflection.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/formgen/FormClass.h"

namespace formgen_test {

// The handlers reached, by class and name.
std::vector<std::string> Calls;

// Each handler records its class and name, so ExpectBound can tell which class's method an event
// reached.
void TPlainForm::PlainFormShow(vcl::TObject*) { Calls.push_back("TPlainForm::PlainFormShow"); }
void TPlainForm::PlainFormCloseQuery(vcl::TObject*, bool& CanClose) {
  Calls.push_back("TPlainForm::PlainFormCloseQuery");
  // The event's out parameter is set, so calling the close query lets the form close.
  CanClose = true;
}
void TPlainForm::PlainFormClose(vcl::TObject*, vcl::TCloseAction&) { Calls.push_back("TPlainForm::PlainFormClose"); }
void TPlainForm::PlainFormKeyDown(vcl::TObject*, vcl::TKeyCode&, vcl::TShiftState) {
  Calls.push_back("TPlainForm::PlainFormKeyDown");
}
void TPlainForm::ButtonClick(vcl::TObject*) { Calls.push_back("TPlainForm::ButtonClick"); }
void TPlainForm::NameEditChange(vcl::TObject*) { Calls.push_back("TPlainForm::NameEditChange"); }

void TGeneratedWizard::FormCloseQuery(vcl::TObject*, bool&) { Calls.push_back("TGeneratedWizard::FormCloseQuery"); }
void TGeneratedWizard::FormShow(vcl::TObject*) { Calls.push_back("TGeneratedWizard::FormShow"); }
void TGeneratedWizard::BBackClick(vcl::TObject*) { Calls.push_back("TGeneratedWizard::BBackClick"); }
void TGeneratedWizard::BNextClick(vcl::TObject*) { Calls.push_back("TGeneratedWizard::BNextClick"); }

void TLevel1::FirstPageEnter(vcl::TObject*) { Calls.push_back("TLevel1::FirstPageEnter"); }
void TLevel1::FirstButtonClick(vcl::TObject*) { Calls.push_back("TLevel1::FirstButtonClick"); }
void TLevel2::SecondEditChange(vcl::TObject*) { Calls.push_back("TLevel2::SecondEditChange"); }
void TLevel3::ThirdPageEnter(vcl::TObject*) { Calls.push_back("TLevel3::ThirdPageEnter"); }
// Returns true with a reason, so the test below can tell the handler ran through the page's
// OnValidate event.
bool TLevel3::ThirdPageValidate(vx::TvxCustomWizardPage*, std::string& Reason) {
  Calls.push_back("TLevel3::ThirdPageValidate");
  Reason = "validated";
  return true;
}

namespace {

using vcl::TComponent;
using vcl::TFormObject;

// A field of the class and the component of that name it must hold.
struct TFieldCheck {
  std::string Name;
  // Reads the field from the form under test; it is compared with the component of the same name.
  std::function<TComponent*(TComponent*)> Get;
};

// Stringizes the member name for the lookup and builds a lambda that static_casts the form to
// Class, so form must really be a Class.
#define FIELD(Class, Name) \
  TFieldCheck { #Name, [](TComponent* form) -> TComponent* { return static_cast<Class*>(form)->Name; } }

// Collects the object and all its descendants depth first, as pointers into the tree, which stay
// valid only while that tree lives.
void CollectNames(const TFormObject& object, std::vector<const TFormObject*>& into) {
  into.push_back(&object);
  for (const TFormObject& child : object.children) CollectNames(child, into);
}

// Every component the form names has a published field of that name, bound
// to it; every event the form names is bound to the published method of that
// name; each handler of TNotifyEvent's type is called through its event.
void ExpectBound(TComponent* form, const std::string& formFile, const std::vector<TFieldCheck>& fields,
                 bool callHandlers) {
  SCOPED_TRACE(formFile);
  // The form file is read afresh, so the expectations come from the form itself and not from the
  // generated class.
  const TFormObject description = vx::formgen::ReadFormFile(formFile);
  const vcl::TPublishedTable& published = form->ClassType()->Published();
  std::vector<const TFormObject*> objects;
  CollectNames(description, objects);
  for (const TFormObject* object : objects) {
    // The root of the description stands for the form itself; every other object is looked up by
    // name among the form's components.
    TComponent* component = object == &description ? form : form->FindComponent(object->name);
    if (object != &description) {
      ASSERT_NE(component, nullptr) << object->name;
      EXPECT_NE(published.FindField(object->name), nullptr) << "no field " << object->name;
    }
    for (const vcl::TFormProperty& property : object->properties) {
      // Only identifier values can name a handler; a property counts as an event only where the
      // component's class publishes it as a TEventProp.
      if (property.value.kind != vcl::TValueKind::Ident) continue;
      const auto* event =
          dynamic_cast<const vcl::TEventProp*>(component->ClassType()->Published().FindProperty(property.name));
      if (!event) continue;
      SCOPED_TRACE(object->name + "." + property.name + " = " + property.value.text);
      EXPECT_TRUE(event->Assigned(*component));
      // The bound event must read back as the very handler name the form gives.
      EXPECT_EQ(vcl::GetPropValue(*component, property.name).text, property.value.text);
      const vcl::TMethodInfo* method = published.FindMethod(property.value.text);
      ASSERT_NE(method, nullptr);
      // Only TNotifyEvent handlers can be called here with just a sender; handlers of other
      // signatures are checked for existence only.
      if (!callHandlers || method->signature != std::type_index(typeid(vcl::TNotifyEvent))) continue;
      // Cleared first so exactly the one call made by this handler is counted.
      Calls.clear();
      vcl::TNotifyEvent handler;
      method->make(form, &handler, method->name);
      handler(form);
      ASSERT_EQ(Calls.size(), 1u);
      // The class that declares it: the form's, or an ancestor form's.
      EXPECT_TRUE(Calls.front().ends_with("::" + property.value.text)) << Calls.front();
    }
  }
  for (const TFieldCheck& field : fields) {
    SCOPED_TRACE(field.Name);
    EXPECT_NE(field.Get(form), nullptr);
    // The field must hold the very component that FindComponent returns for its name, not just any
    // component.
    EXPECT_EQ(field.Get(form), form->FindComponent(field.Name));
  }
}

class GeneratedClassTest : public vcl::testing::UiTest {};

// The three form directories come from the build as macros.
const std::string Forms = FORMGEN_TEST_FORMS;
const std::string Generated = FORMGEN_GENERATED_FORMS;
const std::string Demo = FORMGEN_DEMO_FORMS;

TEST_F(GeneratedClassTest, AFormWithoutInheritedComponentsBindsEveryFieldAndHandler) {
  std::unique_ptr<TPlainForm> form(vcl::TCustomForm::Create<TPlainForm>(nullptr));
  ExpectBound(form.get(), Forms + "/Plain.dfm",
              {FIELD(TPlainForm, OkButton), FIELD(TPlainForm, CancelButton), FIELD(TPlainForm, NameEdit),
               FIELD(TPlainForm, Frame), FIELD(TPlainForm, InnerLabel)},
              true);
  // One handler for two buttons, declared once.
  EXPECT_EQ(form->InnerLabel->Caption(), "Inside the panel");
  // A form without inherited components derives from TForm.
  EXPECT_TRUE((std::is_base_of_v<vcl::TForm, TPlainForm>));
}

TEST_F(GeneratedClassTest, TheBaseWizardFormBindsEveryFieldAndHandler) {
  std::unique_ptr<TGeneratedWizard> form(vcl::TCustomForm::Create<TGeneratedWizard>(nullptr));
  ExpectBound(form.get(), Generated + "/GeneratedWizard.dfm",
              {FIELD(TGeneratedWizard, PSys), FIELD(TGeneratedWizard, BottomPanel), FIELD(TGeneratedWizard, Bevel),
               FIELD(TGeneratedWizard, PButtons), FIELD(TGeneratedWizard, BBack), FIELD(TGeneratedWizard, BNext),
               FIELD(TGeneratedWizard, BCancel), FIELD(TGeneratedWizard, Place), FIELD(TGeneratedWizard, Pages)},
              true);
  // The close query handler has the event's parameters.
  Calls.clear();
  bool canClose = true;
  // FormCloseQuery is no TNotifyEvent, so ExpectBound does not call it; it is called here directly
  // with its bool& parameter.
  form->FormCloseQuery(form.get(), canClose);
  EXPECT_EQ(Calls, std::vector<std::string>{"TGeneratedWizard::FormCloseQuery"});
}

TEST_F(GeneratedClassTest, TheExpertsWizardBindsEveryPage) {
  std::unique_ptr<TExpertWizard1> form(vcl::TCustomForm::Create<TExpertWizard1>(nullptr));
  ExpectBound(form.get(), Generated + "/ExpertWizard.dfm",
              {FIELD(TExpertWizard1, vxWizardPage1), FIELD(TExpertWizard1, vxWizardPage2),
               FIELD(TExpertWizard1, vxWizardPage3)},
              true);
  EXPECT_TRUE((std::is_base_of_v<vx::TvxWizard, TExpertWizard1>));
  // The first page of the list and the first page's NextPage are bound to the generated fields.
  EXPECT_EQ(form->GetPages(0), form->vxWizardPage1);
  EXPECT_EQ(form->vxWizardPage1->NextPage(), form->vxWizardPage2);
}

TEST_F(GeneratedClassTest, AFormThreeLevelsDeepBindsTheFieldsAndHandlersOfEveryLevel) {
  EXPECT_TRUE((std::is_base_of_v<TLevel2, TLevel3>));
  EXPECT_TRUE((std::is_base_of_v<TLevel1, TLevel2>));
  EXPECT_TRUE((std::is_base_of_v<vx::TvxWizard, TLevel1>));
  std::unique_ptr<TLevel3> form(vcl::TCustomForm::Create<TLevel3>(nullptr));
  // The same TLevel3 object is checked against each level's form, so fields and handlers declared
  // at every level must be bound on it.
  for (const char* level : {"/Level1.dfm", "/Level2.dfm", "/Level3.dfm"})
    ExpectBound(form.get(), Forms + level,
                {FIELD(TLevel3, FirstPage), FIELD(TLevel3, FirstButton), FIELD(TLevel3, SecondPage),
                 FIELD(TLevel3, SecondEdit), FIELD(TLevel3, ThirdPage), FIELD(TLevel3, ThirdLabel)},
                true);
  EXPECT_EQ(form->FirstButton->Caption(), "Third");
  EXPECT_EQ(form->SecondPage->NextPage(), form->ThirdPage);
  // The pages of all three levels add up to three.
  EXPECT_EQ(form->GetPageCount(), 3);
  // The validation handler, reached through the page's event.
  Calls.clear();
  std::string reason;
  // ThirdPageValidate is no TNotifyEvent; it is reached through the page's OnValidate with the
  // page and a reason string.
  EXPECT_TRUE(form->ThirdPage->OnValidate()(form->ThirdPage, reason));
  EXPECT_EQ(Calls, std::vector<std::string>{"TLevel3::ThirdPageValidate"});
}

TEST_F(GeneratedClassTest, TheDemoFormsBindEveryFieldAndHandler) {
  std::unique_ptr<vx::TvxWizard1> wizard(vcl::TCustomForm::Create<vx::TvxWizard1>(nullptr));
  ExpectBound(wizard.get(), Demo + "/vxWizards1.dfm",
              {FIELD(vx::TvxWizard1, WizardStartPage), FIELD(vx::TvxWizard1, Edit123),
               FIELD(vx::TvxWizard1, RThird), FIELD(vx::TvxWizard1, Label11), FIELD(vx::TvxWizard1, Image5)},
              false);
  std::unique_ptr<vx::TvxWizardsDemoForm> main(vcl::TCustomForm::Create<vx::TvxWizardsDemoForm>(nullptr));
  ExpectBound(main.get(), Demo + "/vxWizardsDemoFrm.dfm",
              {FIELD(vx::TvxWizardsDemoForm, Button1), FIELD(vx::TvxWizardsDemoForm, Image1),
               FIELD(vx::TvxWizardsDemoForm, Button2)},
              false);
}

}  // namespace
}  // namespace formgen_test
