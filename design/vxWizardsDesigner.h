#pragma once
// The page navigator: a small tool window that lists the pages of a wizard
// being designed, in page-list order, and brings the page clicked to the
// front (selecting it in the designer when it holds a designer link). It
// follows the page list while it is open and closes itself when the list goes.
//
//   auto* navigator = vcl::Application->CreateForm<TvxWizardDesigner>();
//   navigator->ListBox->Items()->Add(page->Name());  // one line per page, first
//   navigator->SetFrm(designedForm);                  // follow its list "Pages"
//   navigator->FDesigner = designer;                  // optional
//   navigator->Show();                                // frees itself when closed
#include <string>

#include "platform/designtime/Designer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizardsPage.h"

namespace vx {

class TvxWizardDesigner : public vcl::TForm {
  VCL_CLASS(TvxWizardDesigner, vcl::TForm)

public:
  explicit TvxWizardDesigner(vcl::TComponent* AOwner);
  // Leaves the followed page list without an OnInsert handler.
  ~TvxWizardDesigner() override;

  // The components of the form description. This field hides the form's
  // PopupMenu() accessor; both name the same menu.
  vcl::TPopupMenu* PopupMenu = nullptr;
  vcl::TMenuItem* MStayOnTop = nullptr;
  vcl::TMenuItem* N1 = nullptr;
  vcl::TMenuItem* Newpage1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TPanel* Panel2 = nullptr;
  vcl::TListBox* ListBox = nullptr;

  // The designer that a click selects pages in; none when the opener gave none.
  vcl::TComPtr<vcl::IFormDesigner> FDesigner;

  // Follows the designed form's page list "Pages": hears of its insertions
  // (taking over its OnInsert) and of its destruction. The lines are the
  // opener's to fill, before this call. Raises EComponentError when the form
  // has no component of that name and EInvalidCast when it is no page list;
  // either way the window then follows no list.
  void SetFrm(vcl::TCustomForm* AForm);
  // The page list's OnInsert while the window follows it.
  void n_OnInsert(TvxComponentList* Sender, vcl::TComponent* AComponent);

  // Follows removals only: insertions reach the window through OnInsert.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  using TRemovalsOnly = TvxWizardDesigner;

  // Handlers of the form description.
  void ListBoxClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void MStayOnTopClick(vcl::TObject* Sender);
  void ListBoxDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State, bool& Accept);
  // Reordering pages by dragging is not provided: a drop of a line of this
  // window onto another fails its assertion.
  void ListBoxDragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
  // The hidden item "New page..." has no action.
  void Newpage1Click(vcl::TObject* Sender);

  vcl::TCustomForm* Form() const { return FForm; }
  TvxWizardPageList* PageList() const { return FPageList; }

private:
  vcl::TCustomForm* FForm = nullptr;          // not owned, not watched
  TvxWizardPageList* FPageList = nullptr;     // watched by free notification
};

}  // namespace vx
