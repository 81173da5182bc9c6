#include "host/FormDesigner.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <regex>

#include "host/FormClassHeader.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Controls.h"

namespace vx {

namespace {

std::string LineBreakOf(const std::string& Text) { return Text.find("\r\n") != std::string::npos ? "\r\n" : "\n"; }

// Drops the inherited components that differ from the ancestor in nothing,
// neither in a property nor in a child, so that the form text says only what
// its own class changes.
void DropUnchangedInherited(vcl::TFormObject& Object) {
  for (vcl::TFormObject& child : Object.children) DropUnchangedInherited(child);
  std::erase_if(Object.children, [](const vcl::TFormObject& child) {
    return child.kind == vcl::TObjectKind::Inherited && !child.childPos && child.properties.empty() &&
           child.children.empty();
  });
}

// A form shown in a design window is visible, and placed beside the host's
// window, for the designer's sake: its Visible, Left and Top stay what the
// description said.
void KeepStoredPlace(vcl::TFormObject& Written, const vcl::TFormObject& Read) {
  for (const char* name : {"Left", "Top", "Visible"}) {
    auto named = [name](const vcl::TFormProperty& p) { return vcl::SameText(p.name, name); };
    std::erase_if(Written.properties, named);
    if (auto stored = std::ranges::find_if(Read.properties, named); stored != Read.properties.end())
      Written.properties.push_back(*stored);
  }
}

}  // namespace

TFormDesigner::TFormDesigner(const TProject& Project, const TModuleRecord& Module)
    : FProject(Project), FModule(Module) {
  if (Module.Form.empty()) throw EProjectError("The unit " + Module.Unit + " has no form");
  FDescription = vcl::ParseFormText(Project.ReadFile(Project.FormPath(Module.Unit)));
  // What this program does not know is kept for the save and named once.
  const std::string file = Project.FormPath(Module.Unit).filename().string();
  auto report = [file](const vcl::TUnknownPart& part) {
    std::cerr << "vxide: " << file << (part.Line > 0 ? ":" + std::to_string(part.Line) : "") << ": "
              << vcl::UnknownPartMessage(part) << std::endl;
  };
  FForm = vcl::TCustomForm::CreateForDesign(vcl::FindClass(Module.Ancestor), FDescription, report);
}

TFormDesigner::~TFormDesigner() { Close(); }

void TFormDesigner::Close() { delete std::exchange(FForm, nullptr); }

std::string TFormDesigner::NewComponentName(vcl::TClass ComponentClass) const {
  std::string base = ComponentClass->name;
  if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!FForm->FindComponent(name) && !vcl::SameText(name, FForm->Name())) return name;
  }
}

vcl::TComponent* TFormDesigner::CreateComponent(vcl::TClass ComponentClass, vcl::TComponent* Parent, int Left,
                                                int Top, int Width, int Height) {
  if (!FForm) throw EProjectError("The designer has no form open");
  if (!ComponentClass || !ComponentClass->InheritsFrom(vcl::TComponent::StaticClass()) || !ComponentClass->create)
    throw vcl::EComponentError("Cannot create a component of class " +
                               std::string(ComponentClass ? ComponentClass->name : "nil"));
  const bool control = ComponentClass->InheritsFrom(vcl::TControl::StaticClass());
  vcl::TWinControl* parent = FForm;
  if (control && Parent) {
    parent = vcl::As<vcl::TWinControl>(Parent);
    if (parent != FForm && parent->Owner() != FForm)
      throw vcl::EComponentError("Cannot put a component on " + parent->Name() + ": it is not on the designed form");
  }
  std::unique_ptr<vcl::TComponent> component(ComponentClass->create(FForm));
  component->SetName(NewComponentName(ComponentClass));
  if (control) {
    auto* asControl = static_cast<vcl::TControl*>(component.get());
    asControl->SetParent(parent);
    asControl->SetBounds(Left, Top, Width, Height);
  } else {
    component->SetDesignLeft(Left);
    component->SetDesignTop(Top);
  }
  FCreated.emplace_back(component.get());
  Modified();
  return component.release();
}

void TFormDesigner::SelectComponent(vcl::TPersistent* Instance) {
  FSelection = vcl::TComponentRef(dynamic_cast<vcl::TComponent*>(Instance));
}

vcl::TComponent* TFormDesigner::FindComponent(const std::string& Name) const {
  if (FForm) {
    if (vcl::SameText(Name, FForm->Name())) return FForm;
    if (vcl::TComponent* component = FForm->FindComponent(Name)) return component;
  }
  throw EProjectError("The form " + FModule.Form + " has no component named " + Name);
}

// Inserts a field line for every component created here that the form class
// does not declare yet, below the fields that follow the class header.
std::string TFormDesigner::SourceWithFields(const std::string& Source) const {
  const std::string className = FDescription.className;
  const std::regex header("(^|\\n)([ \\t]*" + className + "[ \\t]*=[ \\t]*class\\b[^\\n]*\\n)", std::regex::icase);
  std::smatch match;
  if (!std::regex_search(Source, match, header))
    throw EProjectError("The unit " + FModule.Unit + " declares no class " + className);
  const std::size_t body = static_cast<std::size_t>(match.position(2) + match.length(2));

  static const std::regex field(R"(^[ \t]+(\w+)[ \t]*:[ \t]*\w+[ \t]*;[ \t]*\r?\n)");
  std::size_t insertAt = body;
  std::vector<std::string> declared;
  std::string kept;  // the field lines that stay
  std::smatch fieldMatch;
  while (std::regex_search(Source.cbegin() + static_cast<std::ptrdiff_t>(insertAt), Source.cend(), fieldMatch, field,
                           std::regex_constants::match_continuous)) {
    const std::string name = fieldMatch[1].str();
    if (std::ranges::none_of(FDeleted, [&](const std::string& d) { return vcl::SameText(d, name); })) {
      declared.push_back(name);
      kept += fieldMatch[0].str();
    }
    insertAt += static_cast<std::size_t>(fieldMatch.length(0));
  }

  const std::string lineBreak = LineBreakOf(Source);
  std::string lines;
  for (const vcl::TComponentRef& ref : FCreated) {
    vcl::TComponent* component = ref.Get();
    if (!component || component->Owner() != FForm) continue;
    if (std::ranges::any_of(declared, [&](const std::string& d) { return vcl::SameText(d, component->Name()); }))
      continue;
    lines += "    " + component->Name() + ": " + component->ClassName() + ";" + lineBreak;
  }
  return Source.substr(0, body) + kept + lines + Source.substr(insertAt);
}

std::string TFormDesigner::Save() {
  if (!FForm) throw EProjectError("The designer has no form open");
  const std::string oldForm = FProject.ReadFile(FProject.FormPath(FModule.Unit));
  const std::string source = SourceWithFields(FProject.ReadFile(FProject.SourcePath(FModule.Unit)));

  // An inherited form stores only what differs from a fresh instance of its ancestor.
  const std::unique_ptr<vcl::TCustomForm> ancestor = NewAncestor();
  vcl::TFormObject description = vcl::WriteComponentToDescription(FForm, ancestor.get());
  description.className = FDescription.className;
  if (FForm->Designer()) KeepStoredPlace(description, FDescription);
  if (ancestor) DropUnchangedInherited(description);
  const std::string formText = vcl::FormToText(
      description, LineBreakOf(oldForm) == "\r\n" ? vcl::TTextLineBreak::CrLf : vcl::TTextLineBreak::Lf);

  FProject.WriteFile(FProject.FormPath(FModule.Unit), formText);
  FProject.WriteFile(FProject.SourcePath(FModule.Unit), source);
  WriteFormClassHeader(FProject, FModule, formText);
  FCreated.clear();
  FDeleted.clear();
  FModified = false;
  return FModule.Unit + ".dfm, " + FModule.Unit + ".pas and " + FormClassHeaderPath(FProject, FModule.Unit).filename().string();
}

std::unique_ptr<vcl::TCustomForm> TFormDesigner::NewAncestor() const {
  const vcl::TClass ancestorClass = vcl::FindClass(FModule.Ancestor);
  if (vcl::FindFormResource(ancestorClass->name).empty()) return nullptr;
  return std::unique_ptr<vcl::TCustomForm>(vcl::TCustomForm::Create(ancestorClass, nullptr));
}

void TFormDesigner::DeleteComponent(vcl::TComponent* Component) {
  if (!FForm) throw EProjectError("The designer has no form open");
  if (Component == FForm) throw EProjectError("Cannot delete the form " + FModule.Form + " itself");
  if (const auto ancestor = NewAncestor(); ancestor && ancestor->FindComponent(Component->Name()))
    throw EProjectError("Cannot delete " + Component->Name() + ": the form inherits it from " + FModule.Ancestor);
  // The controls on it go with it: note every name that goes.
  std::vector<std::string> before;
  for (int i = 0; i < FForm->ComponentCount(); ++i) before.push_back(FForm->Components(i)->Name());
  delete Component;
  for (const std::string& name : before)
    if (!FForm->FindComponent(name)) FDeleted.push_back(name);
  Modified();
}

}  // namespace vx
