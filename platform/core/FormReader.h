#pragma once
// Reading form descriptions into components.
//
// One TReader reads one or more descriptions into the same root (a form reads
// its ancestors' descriptions first, then its own) and finishes once: it binds
// component references by name, then calls Loaded on every component it read,
// in reading order. Events are bound to the root's published methods while
// reading; the root's published component fields follow the components' names.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FormDescription.h"

namespace vcl {

class TReferenceProp;

class TReader {
public:
  explicit TReader(TComponent* Root);
  ~TReader();
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // Reads one description of the root: its properties and its components.
  // `object` blocks create components of registered classes owned by the root
  // and parented on the enclosing component; `inherited` blocks find the
  // component of that name the root already has.
  void ReadRootComponent(const TFormObject& Description);
  // Binds the references and calls Loaded, with every component read still
  // in the reading state; the reader is spent afterwards.
  void Finish();

  // Resolves a reference naming no component of the root (such as
  // "Form2.Button1"); set by the application layer, which knows the forms.
  static std::function<TComponent*(const std::string& Name)> FindGlobalComponent;

private:
  void ReadObject(const TFormObject& Description, TComponent* Parent);
  TComponent* CreateOrFind(const TFormObject& Description, TComponent* Parent);
  void ReadProperties(TComponent* Instance, const TFormObject& Description);
  void ReadProperty(TComponent* Instance, const TFormProperty& Property);
  void MarkRead(TComponent* Instance);
  void FixupReferences();
  void EndReading();

  struct TFixup {
    TObject* object;
    const TReferenceProp* prop;
    std::string name;
    TComponent* instance;  // for messages
    std::string path;
  };

  TComponent* FRoot;
  std::vector<TComponent*> FLoaded;  // every component read, in reading order
  std::vector<TFixup> FFixups;
  int FDepth = 0;
  bool FFinished = false;
};

// Reads a single description into Root and finishes.
void ReadComponentFromDescription(const TFormObject& Description, TComponent* Root);

// A name not yet used among Owner's components: Name itself, else Name_1, Name_2, ...
std::string UniqueComponentName(TComponent* Owner, const std::string& Name);

}  // namespace vcl
