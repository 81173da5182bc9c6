/*
 * Tests design-time registration. RegisterComponents and RegisterLibraryExpert pass their
 * arguments to the TDesignRegistry of the innermost live TRegistrationScope, and throw when none
 * is live. A registry holds palette pages, component editors keyed by class, property editors
 * keyed by type, class and property name, and the experts it owns. It creates editors by finding
 * the nearest or latest entry that fits. The small editor and expert classes here record or count
 * what happens to them, so tests can see which one was chosen, run or deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lists.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {
namespace {

// Records each executed verb index, so a test can see which verb Edit chose.
class TTwoVerbEditor : public TComponentEditor {
  VCL_CLASS(TTwoVerbEditor, TComponentEditor)

public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(int Index) override { executed.push_back(Index); }
  std::string GetVerb(int Index) override { return Index == 0 ? "&First" : "&Second"; }
  int GetVerbCount() override { return 2; }
  std::vector<int> executed;
};
VCL_PUBLISHED(TTwoVerbEditor) {}

class TButtonEditor : public TComponentEditor {
  VCL_CLASS(TButtonEditor, TComponentEditor)

public:
  using TComponentEditor::TComponentEditor;
};
VCL_PUBLISHED(TButtonEditor) {}

class TCaptionEditor : public TPropertyEditor {
  VCL_CLASS(TCaptionEditor, TPropertyEditor)

public:
  using TPropertyEditor::TPropertyEditor;
};
VCL_PUBLISHED(TCaptionEditor) {}

class TAnyStringEditor : public TPropertyEditor {
  VCL_CLASS(TAnyStringEditor, TPropertyEditor)

public:
  using TPropertyEditor::TPropertyEditor;
};
VCL_PUBLISHED(TAnyStringEditor) {}

// Counts live instances through a shared int, so a test sees whether a refused or registered
// expert was deleted; FindExpert matches the name built by GetName.
class TCountingExpert : public TIExpert {
public:
  TCountingExpert(std::string id, int& alive) : FId(std::move(id)), FAlive(alive) { ++FAlive; }
  ~TCountingExpert() override { --FAlive; }
  std::string GetName() override { return "Counting " + FId; }
  std::string GetAuthor() override { return {}; }
  std::string GetComment() override { return {}; }
  std::string GetPage() override { return "New"; }
  HICON GetGlyph() override { return nullptr; }
  TExpertStyle GetStyle() override { return esStandard; }
  TExpertStates GetState() override { return {esEnabled}; }
  std::string GetIDString() override { return FId; }
  std::string GetMenuText() override { return {}; }
  void Execute() override {}

private:
  std::string FId;
  int& FAlive;
};

// Runs action and returns the message of any platform Exception it throws, or "no exception";
// other exception types pass through.
std::string Message(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no exception";
}

TEST(RegistrationRoutines, RefuseToRunWhenNoIdeIsLoadingAPackage) {
  EXPECT_EQ(Message([] { RegisterComponents("Page", {TPanel::StaticClass()}); }),
            "RegisterComponents was called while no IDE is loading a package");
  int alive = 0;
  // The expert is allocated before the call is refused; alive staying 0 shows the refused expert
  // was deleted.
  EXPECT_EQ(Message([&] { RegisterLibraryExpert(new TCountingExpert("A.B", alive)); }),
            "RegisterLibraryExpert was called while no IDE is loading a package");
  EXPECT_EQ(alive, 0) << "the refused expert was not released";
}

TEST(RegistrationRoutines, HandToTheRegistryOfTheInnermostScope) {
  TDesignRegistry outer, inner;
  {
    // Scopes nest: while innerScope lives the routines use inner, and once it ends they use outer
    // again.
    TRegistrationScope outerScope(outer);
    {
      TRegistrationScope innerScope(inner);
      RegisterComponents("Inner", {TPanel::StaticClass()});
    }
    RegisterComponents("Outer", {TButton::StaticClass()});
  }
  ASSERT_EQ(inner.Palette().size(), 1u);
  EXPECT_EQ(inner.Palette()[0].Name, "Inner");
  ASSERT_EQ(outer.Palette().size(), 1u);
  EXPECT_EQ(outer.Palette()[0].Classes, std::vector<TClass>{TButton::StaticClass()});
}

TEST(TDesignRegistry, KeepsPalettePagesInOrderOfFirstRegistrationWithoutDuplicates) {
  TDesignRegistry registry;
  registry.RegisterComponents("Vexmora", {TPanel::StaticClass(), TButton::StaticClass()});
  registry.RegisterComponents("Other", {TLabel::StaticClass()});
  // Page names match without regard to case, so "vexmora" joins the first page under its first
  // spelling. TButton, already on that page, is not added twice, which leaves TPanel, TButton,
  // TEdit.
  registry.RegisterComponents("vexmora", {TButton::StaticClass(), TEdit::StaticClass()});

  ASSERT_EQ(registry.Palette().size(), 2u);
  EXPECT_EQ(registry.Palette()[0].Name, "Vexmora");
  EXPECT_EQ(registry.Palette()[0].Classes,
            (std::vector<TClass>{TPanel::StaticClass(), TButton::StaticClass(), TEdit::StaticClass()}));
  EXPECT_EQ(registry.Palette()[1].Name, "Other");
  // Class lookup ignores case and covers only classes on the palette, so TForm is not found.
  EXPECT_EQ(registry.FindPaletteClass("tlabel"), TLabel::StaticClass());
  EXPECT_EQ(registry.FindPaletteClass("TForm"), nullptr);
}

TEST(TDesignRegistry, RefusesPaletteClassesTheDesignerCannotCreate) {
  TDesignRegistry registry;
  // TStringList is no creatable component, so the whole call is refused and even TPanel, listed
  // first, is not kept.
  EXPECT_EQ(Message([&] { registry.RegisterComponents("P", {TPanel::StaticClass(), TStringList::StaticClass()}); }),
            "Cannot put TStringList on the palette: it is no component the designer can create");
  EXPECT_TRUE(registry.Palette().empty()) << "part of a refused registration was kept";
}

TEST(TDesignRegistry, CreatesTheEditorOfTheNearestRegisteredClass) {
  TDesignRegistry registry;
  // Lookup walks up from the component's class to the nearest registered ancestor. TPanel gets
  // TWinControl's editor and TButton gets its own. TLabel, with no registration in its chain, gets
  // a plain TComponentEditor with no verbs.
  registry.RegisterComponentEditor(TWinControl::StaticClass(), ComponentEditorClass<TTwoVerbEditor>());
  registry.RegisterComponentEditor(TButton::StaticClass(), ComponentEditorClass<TButtonEditor>());
  TPanel panel(nullptr);
  TButton button(nullptr);
  TLabel label(nullptr);

  EXPECT_EQ(registry.CreateComponentEditor(&panel, {})->ClassName(), "TTwoVerbEditor");
  EXPECT_EQ(registry.CreateComponentEditor(&button, {})->ClassName(), "TButtonEditor");
  auto fallback = registry.CreateComponentEditor(&label, {});
  EXPECT_EQ(fallback->ClassName(), "TComponentEditor");
  EXPECT_EQ(fallback->Component(), &label);
  EXPECT_EQ(fallback->GetVerbCount(), 0);

  // A later registration for the same class replaces the earlier one.
  registry.RegisterComponentEditor(TWinControl::StaticClass(), ComponentEditorClass<TButtonEditor>());
  EXPECT_EQ(registry.CreateComponentEditor(&panel, {})->ClassName(), "TButtonEditor");
}

TEST(TComponentEditor, EditRunsTheFirstVerbWhenThereIsOne) {
  TPanel panel(nullptr);
  TTwoVerbEditor editor(&panel, {});
  // With verbs, Edit runs verb 0; with none, as for the plain editor, it does nothing and does not
  // throw.
  editor.Edit();
  EXPECT_EQ(editor.executed, std::vector<int>{0});
  TComponentEditor plain(&panel, {});
  EXPECT_NO_THROW(plain.Edit());
}

TEST(TDesignRegistry, FindsTheLatestPropertyEditorThatFitsTypeClassAndName) {
  TDesignRegistry registry;
  // A null class and an empty name fit every class and property of that type.
  registry.RegisterPropertyEditor(TypeInfo(TPropKind::String), nullptr, "", PropertyEditorClass<TAnyStringEditor>());
  registry.RegisterPropertyEditor(TypeInfo(TPropKind::String), TButton::StaticClass(), "Caption",
                                  PropertyEditorClass<TCaptionEditor>());
  registry.RegisterPropertyEditor(TypeInfo(TStrings::StaticClass()), TListBox::StaticClass(), "Items",
                                  PropertyEditorClass<TCaptionEditor>());
  TButton button(nullptr);
  TPanel panel(nullptr);
  TListBox list(nullptr);

  // Traced: button's "caption" fits both string entries and the later Caption one wins despite
  // case. Panel's Caption and button's Name fit only the any-string entry. Left and Font fit none,
  // giving the base TPropertyEditor. Items matches the TStrings entry for TListBox.
  struct Case {
    TPersistent* component;
    const char* property;
    const char* editor;
  } cases[] = {
      {&button, "caption", "TCaptionEditor"},  {&panel, "Caption", "TAnyStringEditor"},
      {&button, "Name", "TAnyStringEditor"},   {&button, "Left", "TPropertyEditor"},
      {&list, "Items", "TCaptionEditor"},      {&panel, "Font", "TPropertyEditor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component->ClassName()) + "." + c.property);
    auto editor = registry.CreatePropertyEditor(c.component, c.property, {});
    EXPECT_EQ(editor->ClassName(), c.editor);
    EXPECT_EQ(editor->GetComponent(0), c.component);
  }
  // An unknown property raises with the class and the property name in the message.
  EXPECT_EQ(Message([&] { registry.CreatePropertyEditor(&button, "Colour", {}); }),
            "TButton has no published property Colour");
}

TEST(TPropertyEditor, ShowsAndSetsSimpleValuesAsText) {
  TDesignRegistry registry;
  TButton button(nullptr);
  TListBox list(nullptr);

  auto caption = registry.CreatePropertyEditor(&button, "Caption", {});
  caption->SetValue("&Next >");
  EXPECT_EQ(button.Caption(), "&Next >");
  EXPECT_EQ(caption->GetValue(), "&Next >");

  auto left = registry.CreatePropertyEditor(&button, "Left", {});
  // "$10" is read as hexadecimal, stored as 16 and shown in decimal; text that is no number raises
  // EConvertError.
  left->SetValue("$10");
  EXPECT_EQ(left->GetValue(), "16");
  EXPECT_THROW(left->SetValue("ten"), EConvertError);

  auto isDefault = registry.CreatePropertyEditor(&button, "Default", {});
  // A boolean accepts lowercase "true" and shows it as True; any other word raises EPropertyError.
  isDefault->SetValue("true");
  EXPECT_EQ(isDefault->GetValue(), "True");
  EXPECT_THROW(isDefault->SetValue("yes"), EPropertyError);

  // An object property shows its class name in parentheses and cannot be set from text.
  EXPECT_EQ(registry.CreatePropertyEditor(&list, "Items", {})->GetValue(), "(TStringList)");
  EXPECT_THROW(registry.CreatePropertyEditor(&list, "Items", {})->SetValue("x"), EPropertyError);
  // The editor holds a single component, so index 1 is out of range.
  EXPECT_THROW(caption->GetComponent(1), EListError);
}

TEST(TDesignRegistry, OwnsItsExpertsAndRefusesASecondOfTheSameId) {
  int alive = 0;
  {
    TDesignRegistry registry;
    TRegistrationScope scope(registry);
    // Registered through the scope, the expert is owned by the registry and deleted with it,
    // bringing alive back to 0.
    RegisterLibraryExpert(new TCountingExpert("Vexmora.A", alive));
    // A second expert with the same ID string is refused and deleted, so alive stays 1.
    EXPECT_EQ(Message([&] { RegisterLibraryExpert(new TCountingExpert("Vexmora.A", alive)); }),
              "An expert with the ID string Vexmora.A is already registered");
    EXPECT_EQ(alive, 1) << "the refused expert was not released";
    EXPECT_THROW(RegisterLibraryExpert(nullptr), EComponentError);
    ASSERT_EQ(registry.Experts().size(), 1u);
    // FindExpert matches the expert's name, "Counting Vexmora.A", without regard to case.
    EXPECT_EQ(registry.FindExpert("counting vexmora.a"), registry.Experts()[0].Get());
    EXPECT_EQ(registry.FindExpert("Wizard"), nullptr);
  }
  EXPECT_EQ(alive, 0) << "the registry did not release its expert";
}

}  // namespace
}  // namespace vcl
