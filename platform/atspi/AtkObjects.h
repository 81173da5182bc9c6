#pragma once
// The ATK objects of the shown forms and their controls: one for each
// control that the bus has asked about (made when first asked), kept until
// the control goes. Each remembers how its control looked when last
// compared, so that Sync announces exactly what changed since.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <atk/atk.h>

#include "platform/atspi/AccessBridge.h"
#include "platform/access/AccessModel.h"
#include "platform/ui/ComponentRef.h"

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace vcl::access {

class TAccessTree;

// How a control looked to the bus when last compared.
struct TLook {
  std::string Name, Description;
  TAccessStates States = 0;
  std::vector<TControl*> Children;
  std::vector<std::string> Items;
  int Selected = -1;
  std::string Text;
  int Caret = 0;
  std::optional<TAccessValue> Value;
};

struct TNode {
  TAccessTree* Tree = nullptr;
  TComponentRef Control;    // the control, or for an item the list that holds it
  TControl* Key = nullptr;  // the control as first seen, to find the node again
  int Item = -1;            // which item of the list, or -1 for the control itself
  AtkObject* Atk = nullptr;
  TLook Look;
  std::vector<std::unique_ptr<TNode>> Items;  // a list's items
  std::string Buffer;                         // the last string handed to ATK

  TControl* ControlPtr() const;
};

class TAccessTree {
public:
  explicit TAccessTree(TAccessBridge::TScreenPoint Origin);
  ~TAccessTree();
  TAccessTree(const TAccessTree&) = delete;
  TAccessTree& operator=(const TAccessTree&) = delete;

  AtkObject* Root() const { return FRoot; }
  void FormShown(TCustomForm& Form);
  void FormHidden(TCustomForm& Form);
  void FormDestroyed(TCustomForm& Form);
  void Sync();

  // The ATK object of a control (made when first asked for).
  TNode& NodeOf(TControl& Control);
  const std::vector<TCustomForm*>& Forms() const { return FForms; }
  TPoint OnScreen(TCustomForm& Form, TPoint At) const { return FOrigin(Form, At); }
  // What the looks of the control are now.
  TLook LookAt(TNode& Node);
  // The control's name, its form's labels found once between two looks.
  std::string NameOf(const TControl& Control);

  // The global event listeners ATK's utility hands out.
  guint AddListener(guint Signal, gulong Hook);
  std::optional<std::pair<guint, gulong>> TakeListener(guint Id);

private:
  void Compare(TNode& Node);
  void Forget(TNode& Node);
  void AnnounceFocus();

  TAccessBridge::TScreenPoint FOrigin;
  AtkObject* FRoot = nullptr;
  std::vector<TCustomForm*> FForms;
  // The labels of each form asked about since the last look.
  std::unordered_map<const TCustomForm*, TLabelIndex> FLabels;
  std::unordered_map<TControl*, std::unique_ptr<TNode>> FNodes;
  TNode* FFocused = nullptr;
  std::map<guint, std::pair<guint, gulong>> FListeners;
  guint FNextListener = 1;
};

}  // namespace vcl::access
