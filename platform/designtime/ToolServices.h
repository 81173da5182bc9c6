#pragma once
// The IDE's tool services: what an expert asks of the IDE to add a module to
// the open project, and the interface of a module so created.
#include <string>

#include "platform/core/Interfaces.h"
#include "platform/core/Set.h"
#include "platform/core/Streams.h"

namespace vcl {

enum class TCreateModuleFlag {
  cmAddToProject,
  cmShowSource,
  cmShowForm,
  cmUnNamed,
  cmNewUnit,
  cmNewForm,
  cmMainForm,
  cmMarkModified,
  cmNewFile,
  cmExisting
};
using enum TCreateModuleFlag;
using TCreateModuleFlags = TSet<TCreateModuleFlag>;

class TIModuleInterface : public IInterface {
public:
  // Open the module's source in the editor, its form in the form designer;
  // false when there is nothing to open.
  virtual bool ShowSource() = 0;
  virtual bool ShowForm() = 0;

protected:
  ~TIModuleInterface() = default;
};

class TIToolServices {
public:
  virtual ~TIToolServices() = default;

  // Proposes a unit identifier, a form class name and a file name not yet
  // used in the project, from Prefix ("vxWizard" gives vxWizard1, ...).
  virtual bool GetNewModuleAndClassName(const std::string& Prefix, std::string& UnitIdent, std::string& ClassName,
                                        std::string& FileName) = 0;
  // Creates a module from its source and form, both read completely during
  // the call; the form is its text notation, a binary form image or a form
  // resource. FileSystem "" is the IDE's own. Returns the new module's
  // interface, or null when nothing was created.
  virtual TComPtr<TIModuleInterface> CreateModuleEx(const std::string& ModuleName, const std::string& FormName,
                                                    const std::string& AncestorClass, const std::string& FileSystem,
                                                    TComPtr<IStream> Source, TComPtr<IStream> Form,
                                                    TCreateModuleFlags CreateFlags) = 0;

  // The open project: its folder, and its units by name in the order they
  // were added; "" and none when the IDE has no project open.
  virtual std::string GetProjectName() { return {}; }
  virtual int GetUnitCount() { return 0; }
  virtual std::string GetUnitName(int /*Index*/) { return {}; }
  // Writes a new file of the project's folder (FileName has no folder part);
  // false, writing nothing, when the file is there already or no project is open.
  virtual bool CreateProjectFile(const std::string& /*FileName*/, const std::string& /*Text*/) { return false; }
};

// The services of the IDE the package is loaded in; null outside an IDE.
extern TIToolServices* ToolServices;

}  // namespace vcl
