#pragma once
// Experts: entries a package adds to the IDE (on a page of the "New" dialog,
// in a menu) that run a piece of work of their own when chosen. The IDE holds
// each expert by its reference count (RegisterLibraryExpert, Registration.h).
#include <string>

#include "platform/core/Interfaces.h"
#include "platform/core/Set.h"
#include "platform/designtime/ModuleResources.h"

namespace vcl {

enum class TExpertStyle { esStandard, esForm, esProject, esAddIn };
using enum TExpertStyle;
enum class TExpertState { esEnabled, esChecked };
using enum TExpertState;
using TExpertStates = TSet<TExpertState>;

class TIExpert : public TInterfacedObject<IInterface> {
public:
  // The version of the expert interface the expert was built against.
  virtual int GetVersion();

  virtual std::string GetName() = 0;
  virtual std::string GetAuthor() = 0;
  virtual std::string GetComment() = 0;
  // The page of the "New" dialog the expert appears on.
  virtual std::string GetPage() = 0;
  virtual HICON GetGlyph() = 0;
  virtual TExpertStyle GetStyle() = 0;
  virtual TExpertStates GetState() = 0;
  // Unique among the experts of the IDE, by convention "Maker.Name".
  virtual std::string GetIDString() = 0;
  virtual std::string GetMenuText() = 0;
  virtual void Execute() = 0;

protected:
  TIExpert() = default;
  ~TIExpert() override = default;
};

}  // namespace vcl
