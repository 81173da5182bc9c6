#pragma once
// Reading form descriptions into components.
//
// One TReader reads one or more descriptions into the same root (a form reads
// its ancestors' descriptions first, then its own) and finishes once: it binds
// component references by name, then calls Loaded on every component it read,
// in reading order. Events are bound to the root's published methods while
// reading; the root's published component fields follow the components' names.
//
// Two rules for what no registration knows, chosen by TReadOptions::Rule:
// - TReadRule::RunTime, a program reading its own forms: a class that is not
//   registered raises EClassNotFound, a property its class does not publish
//   raises EReadError. A program's forms are its own; anything unknown there
//   is a fault to report, never to guess around.
// - TReadRule::DesignTime, the designer and render-forms reading forms of any
//   origin: an unknown class is read into a stand-in (the placeholder class,
//   SetPlaceholderClass) that keeps its class name and every property as
//   read (TKeptParts), children and all; a property a known class does not
//   publish, or whose value it does not take, is kept as read on the
//   component; an `inherited` component the ancestor lacks is created as an
//   `object` one. The writer stores what was kept back unchanged. Each
//   unknown class is reported once, each unknown property once per class.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FormDescription.h"

namespace vcl {

class TReferenceProp;

enum class TReadRule { RunTime, DesignTime };

// What a design-time reading met that no registration knows: a class
// (Property empty) or a property of a class.
struct TUnknownPart {
  std::string ClassName;
  std::string Property;
  std::string Component;  // the name of the first component it was met on
  int Line = 0;           // in the text notation; 0 when read from binary
  bool ValueOnly = false; // the class has the property, but not a value of this kind
};
using TUnknownReport = std::function<void(const TUnknownPart&)>;
// "unknown class TFoo (Foo1), drawn as a placeholder", "unknown property
// TButton.ExplicitWidth (Button1), kept as read" or "value of TEdit.PopupMenu
// (Edit1) not taken, kept as read".
std::string UnknownPartMessage(const TUnknownPart& Part);

struct TReadOptions {
  TReadRule Rule = TReadRule::RunTime;
  // Told of each unknown class once and of each unknown property once per
  // class; design-time reading only.
  TUnknownReport OnUnknown;

  static TReadOptions DesignTime(TUnknownReport Report = {}) { return {TReadRule::DesignTime, std::move(Report)}; }
};

// The class a design-time reading creates for a class no registration knows:
// a component class whose instances show, and keep, what was read. The user
// interface layer sets a control that draws itself as a labelled frame; by
// default it is TComponent itself.
void SetPlaceholderClass(TClass Class);
TClass PlaceholderClass();

class TReader {
public:
  explicit TReader(TComponent* Root, TReadOptions Options = {});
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
  // Keeps a property as read on a component of a known class (design time).
  void KeepUnknownProperty(TComponent* Instance, const TFormProperty& Property);
  void KeepProperty(TComponent* Instance, const TFormProperty& Property);
  void Report(const std::string& ClassName, const std::string& Property, const std::string& Component, int Line,
              bool ValueOnly = false);
  bool DesignTime() const { return FOptions.Rule == TReadRule::DesignTime; }
  void MarkRead(TComponent* Instance);
  void FixupReferences();
  void EndReading();

  struct TFixup {
    TObject* object;
    const TReferenceProp* prop;
    std::string name;
    TComponent* instance;  // for messages
    std::string path;
    int line;
  };

  TComponent* FRoot;
  TReadOptions FOptions;
  std::set<std::pair<std::string, std::string>> FReported;  // upper-cased class and property
  std::vector<TComponent*> FLoaded;  // every component read, in reading order
  std::vector<TFixup> FFixups;
  int FDepth = 0;
  bool FFinished = false;
};

// Reads a single description into Root and finishes.
void ReadComponentFromDescription(const TFormObject& Description, TComponent* Root, TReadOptions Options = {});

// A name not yet used among Owner's components: Name itself, else Name_1, Name_2, ...
std::string UniqueComponentName(TComponent* Owner, const std::string& Name);

}  // namespace vcl
