#pragma once
// An ordered list of references to components of the same form, stored by
// name and resolved once the form has been read.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Lists.h"

namespace vx {

class TvxComponentList;

using TvxComponentListInsertNotifyEvent = vcl::TEvent<TvxComponentList* /*Sender*/, vcl::TComponent* /*Comp*/>;
using TCompProc = vcl::TEvent<vcl::TComponent* /*Value*/>;

class TvxComponentList : public vcl::TComponent {
  VCL_CLASS(TvxComponentList, vcl::TComponent)

public:
  explicit TvxComponentList(vcl::TComponent* AOwner);
  ~TvxComponentList() override;

  // Entry i is string i (a component name) with object i (the component, or
  // null while the name is unresolved). Hides the owned-components accessor.
  vcl::TStringList* Components() const { return FComponents.get(); }
  // Copies Value's names, then looks each name up among the owner's components.
  void SetList(vcl::TStringList* Value);
  const TvxComponentListInsertNotifyEvent& OnInsert() const { return FOnInsert; }
  void SetOnInsert(const TvxComponentListInsertNotifyEvent& Value) { FOnInsert = Value; }

  int GetCount() const;
  // Null past the end or for an unresolved entry; a negative index raises.
  vcl::TComponent* GetItems(int Index) const;
  void SetItems(int Index, vcl::TComponent* AComponent);
  int GetIndexOf(vcl::TComponent* AComponent) const;
  bool GetExists(vcl::TComponent* AComponent) const;

  int Add(vcl::TComponent* AComponent);
  void Insert(int Index, vcl::TComponent* AComponent);
  virtual void Clear();
  // Drops the first entry of AComponent; raises the index error when there is none.
  virtual void Remove(vcl::TComponent* AComponent);
  virtual void Delete(int Index);
  // Calls Proc for a copy of the entries, so Proc may change the list.
  void ForEach(const TCompProc& Proc);

  void Loaded() override;
  void WriteState(vcl::TWriter& Writer) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  using TRemovalsOnly = TvxComponentList;

protected:
  virtual void DoInsert(int Index, vcl::TComponent* AComponent);
  virtual int DoAdd(vcl::TComponent* AComponent);
  void AssignTo(vcl::TPersistent* Dest) override;

private:
  void ResolveNames();

  TvxComponentListInsertNotifyEvent FOnInsert;
  bool FResolved = false;
  std::unique_ptr<vcl::TStringList> FComponents;
};

}  // namespace vx
