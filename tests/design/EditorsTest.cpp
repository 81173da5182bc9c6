/*
 * Tests the wizard package's component editors, property editor and registration against a
 * designed wizard read from kDesignedWizardText, with a recording designer standing in for the
 * IDE. ListEditor, PageEditor and PropEditor build fresh editors on the fixture's form, so each
 * test owns the editors it makes. The recording designer counts Modified and SelectComponent
 * calls, and tests use these counts to prove that an action did or did not reach the designer.
 * Navigator windows opened by the editors are closed through CloseWindow, which runs the queued
 * messages so a window's release has happened before its liveness is checked.
 */
#include <memory>

#include "design/vxWizardsReg.h"
#include "expert/vxWizardsExpert.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/Images.h"
#include "tests/design/DesignTestSupport.h"

namespace vx::testing {
namespace {

using namespace vcl;

class Editors : public DesignTest {
protected:
  std::unique_ptr<TvxWizardPageListEditor> ListEditor() {
    return std::make_unique<TvxWizardPageListEditor>(Form()->Pages, Designer());
  }
  std::unique_ptr<TvxWizardPageEditor> PageEditor(const std::string& Name) {
    return std::make_unique<TvxWizardPageEditor>(Page(Name), Designer());
  }
  std::unique_ptr<TvxWizardPageListPropEditor> PropEditor() {
    const TPropInfo* prop = Form()->Pages->ClassType()->Published().FindProperty("Components");
    return std::make_unique<TvxWizardPageListPropEditor>(Designer(), std::vector<TPersistent*>{Form()->Pages}, prop);
  }
  // The last control in Place's list is the one in front, where the Next page and Back page verbs
  // put the page they reach.
  TControl* TopPage() { return Form()->Place->Controls(Form()->Place->ControlCount() - 1); }
  // Closes a window as its frame's close button does, and lets it go.
  static void CloseWindow(TvxWizardDesigner* Navigator) {
    Navigator->Close();
    // Running the queue lets the window's deferred release happen before the caller checks whether
    // it is still alive.
    Application->ProcessMessages();
  }
  // Returns the message of the Exception that Action raises, or "(nothing raised)" so that a
  // missing raise shows up as a mismatched string; exceptions of other types propagate out of the
  // call.
  static std::string MessageOf(const std::function<void()>& Action) {
    try {
      Action();
    } catch (const Exception& e) {
      return e.Message();
    }
    return "(nothing raised)";
  }
};

TEST_F(Editors, OfferTwoVerbsEachAndRefuseEveryOtherIndex) {
  auto list = ListEditor();
  auto page = PageEditor("Page1");
  EXPECT_EQ(list->GetVerbCount(), 2);
  EXPECT_EQ(page->GetVerbCount(), 2);
  EXPECT_EQ(list->GetVerb(0), "&New page...");
  EXPECT_EQ(list->GetVerb(1), "P&age navigator...");
  EXPECT_EQ(page->GetVerb(0), "&Next page");
  EXPECT_EQ(page->GetVerb(1), "&Back page");
  // Checks -1 and indices past the two verbs; the list editor and the page editor refuse them with
  // different messages.
  for (int index : {-1, 2, 3}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(MessageOf([&] { list->GetVerb(index); }), "Unknown verb");
    EXPECT_EQ(MessageOf([&] { list->ExecuteVerb(index); }), "Unknown verb invoked");
    EXPECT_EQ(MessageOf([&] { page->GetVerb(index); }), "Verb index out of bounds");
  }
  EXPECT_EQ(MessageOf([&] { page->ExecuteVerb(-1); }), "Verb index out of bounds");
  EXPECT_EQ(MessageOf([&] { page->ExecuteVerb(3); }), "Verb index out of bounds");
  try {
    page->ExecuteVerb(2);
    FAIL() << "index 2 is not provided";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.AssertMessage(), "Not yet implemented");
    EXPECT_EQ(e.UnitName(), "vxWizardsReg");
    EXPECT_EQ(e.LineNumber(), 197);
  }
  // None of the refused verbs selected anything or marked the form modified.
  EXPECT_EQ(Designer()->selections, 0) << "a refused verb does nothing";
  EXPECT_EQ(Designer()->modified, 0);
}

TEST_F(Editors, NewPageTwiceOnAnEmptyListGivesTwoUnlinkedClientAlignedPages) {
  // With the list emptied, two new pages are created on Place and take the names vxWizardPage1 and
  // vxWizardPage2, since the recording designer names each component by its class without the T
  // plus the lowest free number.
  Form()->Pages->Clear();
  auto editor = ListEditor();
  editor->ExecuteVerb(0);
  editor->ExecuteVerb(0);
  ASSERT_EQ(Form()->Pages->GetCount(), 2);
  // Two Modified calls per page, one before it is made and one after, give 4 for two pages.
  EXPECT_EQ(Designer()->modified, 4) << "marked modified before and after each page";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* page = As<TvxWizardPage>(Form()->Pages->GetItems(i));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Owner(), Form());
    EXPECT_EQ(page->Parent(), Form()->Place);
    EXPECT_EQ(page->Align(), alClient);
    EXPECT_EQ(page->BevelInner(), bvNone);
    EXPECT_EQ(page->BevelOuter(), bvNone);
    // A client-aligned page fills Place's whole alignment rectangle.
    EXPECT_EQ(page->BoundsRect(), Form()->Place->AlignRect());
    EXPECT_EQ(page->NextPage(), nullptr);
    EXPECT_EQ(page->BackPage(), nullptr);
    EXPECT_EQ(page->Title(), "");
  }
  EXPECT_EQ(Page("Page2")->NextPage(), nullptr) << "the page that was last stays unlinked too";
  EXPECT_EQ(Designer()->selections, 0) << "the new page is not selected";
}

TEST_F(Editors, APagePutOnTheFormFromThePaletteIsNotListed) {
  // Stands in for a palette drop: the designer creates the page directly, and the list keeps its
  // two entries.
  Designer()->CreateComponent(TvxWizardPage::StaticClass(), Form()->Place, 10, 10, 20, 20);
  EXPECT_EQ(Form()->Pages->GetCount(), 2);
}

TEST_F(Editors, NewPageNeedsAFormWithAPanelNamedPlace) {
  // A page list on something that is no form: the typecast fails after the first mark.
  std::unique_ptr<TComponent> module(new TComponent(nullptr));
  // The page list's owner is a plain component, so the cast of that owner to a form fails after
  // Modified has been called once.
  auto* stray = new TvxWizardPageList(module.get());
  TvxWizardPageListEditor onModule(stray, Designer());
  EXPECT_THROW(onModule.CreatePage(), EInvalidCast);
  EXPECT_EQ(Designer()->modified, 1);

  // A wizard form's Place is always a panel: try plain forms.
  std::unique_ptr<TForm> plain(new TForm(nullptr));
  auto plainDesigner = MakeInterfaced<TRecordingDesigner>(plain.get());
  TvxWizardPageListEditor onPlain(new TvxWizardPageList(plain.get()), plainDesigner);
  // A button named Place makes the cast to a panel fail; the unchanged component count shows that
  // no page was created before the failure.
  auto* notAPanel = new TButton(plain.get());
  notAPanel->SetName("Place");
  int components = plain->ComponentCount();
  EXPECT_THROW(onPlain.CreatePage(), EInvalidCast);
  EXPECT_EQ(plainDesigner->modified, 1);
  EXPECT_EQ(plain->ComponentCount(), components) << "no page was created";

  // With no component named Place left, the editor passes no parent, and the recording designer
  // falls back to the form itself.
  delete notAPanel;
  onPlain.CreatePage();
  auto* page = As<TvxWizardPage>(As<TvxWizardPageList>(onPlain.Component())->GetItems(0));
  EXPECT_EQ(page->Parent(), plain.get()) << "without Place the designer is given no parent";
}

TEST_F(Editors, TheNavigatorListsThePagesAndFollowsNewPages) {
  auto editor = ListEditor();
  // Verb 1 opens the navigator, which is owned by the application and tied to this editor's
  // designer.
  editor->ExecuteVerb(1);
  TvxWizardDesigner* navigator = editor->Navigator();
  ASSERT_NE(navigator, nullptr);
  EXPECT_TRUE(navigator->Visible());
  EXPECT_EQ(navigator->Owner(), Application);
  // The caption is the name of the designed form.
  EXPECT_EQ(navigator->Caption(), "DesignedWizard");
  EXPECT_EQ(navigator->FDesigner.Get(), Designer().Get());
  EXPECT_EQ(navigator->PageList(), Form()->Pages);
  EXPECT_EQ(Lines(navigator), "Page1,Page2");

  editor->ExecuteVerb(0);
  editor->ExecuteVerb(0);
  // Lines for new pages are appended after the existing ones.
  EXPECT_EQ(Lines(navigator), "Page1,Page2,vxWizardPage1,vxWizardPage2");
  // Deleting a listed page removes its line, so the navigator watches the pages it lists.
  delete Page("Page1");
  EXPECT_EQ(Lines(navigator), "Page2,vxWizardPage1,vxWizardPage2");

  navigator->ListBox->SetItemIndex(1);
  navigator->ListBoxClick(navigator->ListBox);
  EXPECT_EQ(TopPage(), Page("vxWizardPage1"));
  EXPECT_EQ(Designer()->selected, Page("vxWizardPage1"));
}

TEST_F(Editors, OneNavigatorPerEditorUntilItIsClosed) {
  auto editor = ListEditor();
  editor->ShowNavigator();
  TvxWizardDesigner* first = editor->Navigator();
  first->Hide();
  // Edit on an editor whose navigator exists shows the same window again instead of making a
  // second one.
  editor->Edit();
  EXPECT_EQ(editor->Navigator(), first);
  EXPECT_TRUE(first->Visible()) << "shown again";
  EXPECT_EQ(Lines(first), "Page1,Page2") << "and not filled again";

  CloseWindow(first);
  EXPECT_FALSE(Alive(first));
  // Closing the window clears the editor's pointer, so the next Edit builds a new navigator.
  EXPECT_EQ(editor->Navigator(), nullptr);
  editor->Edit();
  EXPECT_NE(editor->Navigator(), nullptr);

  auto other = ListEditor();
  other->ShowNavigator();
  EXPECT_NE(other->Navigator(), editor->Navigator()) << "editor objects are independent";
}

TEST_F(Editors, AWindowOutlivesItsEditorAndClosesWithoutTouchingIt) {
  auto editor = ListEditor();
  editor->ShowNavigator();
  TvxWizardDesigner* navigator = editor->Navigator();
  // The window keeps running after its editor is destroyed, and no OnDestroy handler is left
  // behind that could call back into the freed editor.
  editor.reset();
  ASSERT_TRUE(Alive(navigator));
  EXPECT_FALSE(navigator->OnDestroy());
  Form()->Pages->Add(Page("Stray"));
  EXPECT_EQ(Lines(navigator), "Page1,Page2,Stray") << "it keeps working";
  CloseWindow(navigator);
  EXPECT_FALSE(Alive(navigator));
}

TEST_F(Editors, DeletingThePageListClosesTheEditorsWindow) {
  auto editor = ListEditor();
  editor->ShowNavigator();
  TvxWizardDesigner* navigator = editor->Navigator();
  // Deleting the form deletes its page list, and running the queue lets the navigator close before
  // the checks.
  CloseForm();
  Application->ProcessMessages();
  EXPECT_FALSE(Alive(navigator));
  EXPECT_EQ(editor->Navigator(), nullptr);
}

TEST_F(Editors, AnEmptyListAndAnUnresolvedEntryAreListedAsTheyStand) {
  Form()->Pages->Clear();
  auto editor = ListEditor();
  editor->ShowNavigator();
  EXPECT_EQ(Lines(editor->Navigator()), "");
  CloseWindow(editor->Navigator());

  std::unique_ptr<TStringList> names(new TStringList);
  names->Add("Page1");
  names->Add("Ghost");
  // Ghost names no component, yet it is listed by its stored name.
  Form()->Pages->SetList(names.get());
  editor->ShowNavigator();
  EXPECT_EQ(Lines(editor->Navigator()), "Page1,Ghost") << "an entry without a component goes by its stored name";
}

TEST_F(Editors, AFailedAttachKeepsTheWindowHiddenForTheNextCall) {
  // After the rename the attach fails with EComponentError, but the window is already made and
  // filled; it stays hidden until a later call shows it.
  Form()->Pages->SetName("Other");
  TvxWizardPageListEditor editor(Form()->FindComponent("Other"), Designer());
  EXPECT_THROW(editor.ShowNavigator(), EComponentError);
  TvxWizardDesigner* navigator = editor.Navigator();
  ASSERT_NE(navigator, nullptr);
  EXPECT_FALSE(navigator->Visible());
  EXPECT_EQ(Lines(navigator), "Page1,Page2");
  editor.ShowNavigator();
  EXPECT_TRUE(navigator->Visible());
  CloseWindow(navigator);
}

// Each Edit of the property editor makes a separate window with no owner and no designer link.
TEST_F(Editors, EveryPropertyEditOpensAWindowOfItsOwn) {
  auto prop = PropEditor();
  prop->Edit();
  prop->Edit();
  std::vector<TvxWizardDesigner*> windows;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* w = dynamic_cast<TvxWizardDesigner*>(Screen->Forms(i))) windows.push_back(w);
  ASSERT_EQ(windows.size(), 2u);
  for (TvxWizardDesigner* w : windows) {
    EXPECT_EQ(w->Caption(), "Wizard Designer");
    EXPECT_EQ(w->Owner(), nullptr);
    EXPECT_FALSE(w->FDesigner);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(Lines(w), "Page1,Page2");
  }
  delete Page("Page1");
  // Page1's line stays in the first window after Page1 is deleted, while the second window lost
  // the line of Stray, which was added after it opened and then deleted.
  EXPECT_EQ(Lines(windows[0]), "Page1,Page2") << "the pages listed at first are not watched";
  Form()->Pages->Add(Page("Stray"));
  delete Page("Stray");
  EXPECT_EQ(Lines(windows[1]), "Page1,Page2") << "a page added later is watched";

  windows[0]->ListBox->SetItemIndex(1);
  windows[0]->ListBoxClick(windows[0]->ListBox);
  EXPECT_EQ(TopPage(), Page("Page2"));
  // With no designer link, the click brings Page2 to the front but selects nothing.
  EXPECT_EQ(Designer()->selections, 0) << "no designer link, no selection";
  for (TvxWizardDesigner* w : windows) CloseWindow(w);
}

TEST_F(Editors, APropertyEditThatCannotAttachLeavesNoWindow) {
  auto prop = PropEditor();
  Form()->Pages->SetName("Other");
  // An unchanged form count shows that the window made for the failed attach was freed.
  int forms = Screen->FormCount();
  EXPECT_THROW(prop->Edit(), EComponentError);
  EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(Editors, NextAndBackPageBringTheLinkedPageToTheFrontAndSelectIt) {
  // In the form text Page1's NextPage is Page2, and Page2's BackPage is Page1.
  PageEditor("Page1")->ExecuteVerb(0);
  EXPECT_EQ(TopPage(), Page("Page2"));
  EXPECT_EQ(Designer()->selected, Page("Page2"));
  PageEditor("Page2")->ExecuteVerb(1);
  EXPECT_EQ(TopPage(), Page("Page1"));
  EXPECT_EQ(Designer()->selected, Page("Page1"));
  EXPECT_TRUE(Page("Page2")->Visible());

  // Page2 has no next page: nothing moves, the selection is set to null, and that call still
  // counts as the third selection.
  PageEditor("Page2")->ExecuteVerb(0);
  EXPECT_EQ(TopPage(), Page("Page1")) << "no next page: nothing comes to the front";
  EXPECT_EQ(Designer()->selected, nullptr) << "and the selection is emptied";
  EXPECT_EQ(Designer()->selections, 3);
}

TEST_F(Editors, RegisterFillsThePaletteAndTheEditorTablesInOrder) {
  TDesignRegistry registry;
  // ExpertInstalled is process-wide, so a Register that ran earlier in this process, as in the
  // design window tests, may already have handed the experts over.
  const bool expertBefore = vxWizardsExpert::ExpertInstalled;
  {
    TRegistrationScope scope(registry);
    vxWizardsReg::Register();
  }
  // The expert is handed over once a process, by whichever Register comes first.
  EXPECT_TRUE(vxWizardsExpert::ExpertInstalled);
  // The first Register hands over two experts; any later one hands over none.
  ASSERT_EQ(registry.Experts().size(), expertBefore ? 0u : 2u);
  if (!expertBefore) {
    EXPECT_EQ(registry.Experts()[0]->GetName(), "Wizard");
  }
  ASSERT_EQ(registry.Palette().size(), 1u);
  EXPECT_EQ(registry.Palette()[0].Name, "Vexmora");
  EXPECT_EQ(registry.Palette()[0].Classes,
            (std::vector<TClass>{TvxWizardPageList::StaticClass(), TvxWizardPage::StaticClass()}));
  ASSERT_EQ(registry.ComponentEditors().size(), 2u);
  EXPECT_EQ(registry.ComponentEditors()[0].ComponentClass, TvxWizardPageList::StaticClass());
  EXPECT_EQ(registry.ComponentEditors()[0].Editor.Class, TvxWizardPageListEditor::StaticClass());
  EXPECT_EQ(registry.ComponentEditors()[1].ComponentClass, TvxWizardPage::StaticClass());
  EXPECT_EQ(registry.ComponentEditors()[1].Editor.Class, TvxWizardPageEditor::StaticClass());
  ASSERT_EQ(registry.PropertyEditors().size(), 1u);
  EXPECT_EQ(registry.PropertyEditors()[0].PropertyName, "Components");
  EXPECT_EQ(registry.PropertyEditors()[0].ComponentClass, TvxWizardPageList::StaticClass());

  // What the IDE makes of them.
  EXPECT_EQ(registry.CreateComponentEditor(Form()->Pages, Designer())->ClassType(),
            TvxWizardPageListEditor::StaticClass());
  EXPECT_EQ(registry.CreateComponentEditor(Page("Page1"), Designer())->ClassType(), TvxWizardPageEditor::StaticClass());
  EXPECT_EQ(registry.CreatePropertyEditor(Form()->Pages, "Components", Designer())->ClassType(),
            TvxWizardPageListPropEditor::StaticClass());
  // Properties other than Components get some other property editor.
  EXPECT_NE(registry.CreatePropertyEditor(Form()->Pages, "Name", Designer())->ClassType(),
            TvxWizardPageListPropEditor::StaticClass());
}

TEST_F(Editors, EveryPaletteClassHasA24By24GlyphIn16Colours) {
  const HINSTANCE module = ModuleOfAddress(reinterpret_cast<const void*>(&vxWizardsReg::Register));
  for (TClass c : {TvxWizardPageList::StaticClass(), TvxWizardPage::StaticClass()}) {
    SCOPED_TRACE(c->name);
    // Each glyph is a bitmap resource named after its class.
    HBITMAP glyph = LoadBitmap(module, c->name);
    EXPECT_EQ(glyph->Width(), 24);
    EXPECT_EQ(glyph->Height(), 24);
    const std::vector<std::uint8_t>& bytes = glyph->FileBytes();
    // In a BMP file the 14-byte file header is followed by the info header, which puts the bit
    // count at offset 28 (14 + 14) and the compression field at offset 30; reading that 4-byte
    // field needs at least 34 bytes. Four bits per pixel gives the 16 colours.
    ASSERT_GE(bytes.size(), 34u);
    EXPECT_EQ(bytes[28], 4) << "bits per pixel";
    EXPECT_EQ(bytes[30], 0) << "uncompressed";
  }
}

}  // namespace
}  // namespace vx::testing
