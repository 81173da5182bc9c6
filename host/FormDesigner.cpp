/*
 * Keeps one project form open for design as a live instance of its ancestor class, with a
 * selection, an undo history and a save. The constructor reads the form text and unit source under
 * the project lock and keeps them as the baseline. Save rereads both under the lock, refuses if
 * either differs, and writes everything in one WriteFiles call. Modified sets FPending, and
 * RecordStep turns pending changes into a step holding the form text before and after. Undo and
 * Redo put a text back by setting control bounds when only those differ, else by remaking the
 * form.
 */
#include "host/FormDesigner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "host/FormClassHeader.h"
#include "host/HandlerSource.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Controls.h"
#include "tools/formgen/UnitSource.h"

namespace vx {

namespace {

// Gives CRLF when the text holds even one \r\n pair, else LF.
std::string LineBreakOf(const std::string& Text) { return Text.find("\r\n") != std::string::npos ? "\r\n" : "\n"; }

// Drops the inherited components that differ from the ancestor in nothing,
// neither in a property nor in a child, so that the form text says only what
// its own class changes.
void DropUnchangedInherited(vcl::TFormObject& Object) {
  // Children are pruned first, so a component whose children all dropped away can then drop too. A
  // component with a childPos set is always kept.
  for (vcl::TFormObject& child : Object.children) DropUnchangedInherited(child);
  std::erase_if(Object.children, [](const vcl::TFormObject& child) {
    return child.kind == vcl::TObjectKind::Inherited && !child.childPos && child.properties.empty() &&
           child.children.empty();
  });
}

// ---- putting back a step that only moved or sized controls ----
// Remaking a form of thousands of controls from its text takes milliseconds;
// a step whose text differs only in the bounds of controls is put back by
// setting those, which gives the same text.

struct TBoundsChange {
  // The views point into the texts given to BoundsChanges, so they are valid only while those
  // texts live.
  std::string_view Component, Property;
  int Value = 0;
};

// Indentation and CRLF line ends are stripped, so they never make two lines differ.
std::string_view Trimmed(std::string_view Line) {
  while (!Line.empty() && Line.front() == ' ') Line.remove_prefix(1);
  while (!Line.empty() && (Line.back() == '\r' || Line.back() == ' ')) Line.remove_suffix(1);
  return Line;
}

// The name of the component a line opens ("object Name: TClass"), or empty.
std::string_view OpenedComponent(std::string_view Line) {
  // Takes the name up to the colon, so "inherited Panel1: TPanel" gives Panel1.
  for (std::string_view keyword : {"object ", "inherited ", "inline "})
    if (Line.starts_with(keyword)) {
      Line.remove_prefix(keyword.size());
      return Line.substr(0, Line.find(':'));
    }
  return {};
}

// "Left = 12" and the like: the bounds property a line sets and its value.
std::optional<TBoundsChange> BoundsLine(std::string_view Line) {
  // Only the four bounds names count, and the value must be an integer filling the rest of the
  // line. "Width = 75" gives Width and 75, while "Width = 75.5" gives none. Component is left
  // empty for the caller to fill.
  const std::size_t equals = Line.find(" = ");
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = Line.substr(0, equals), value = Line.substr(equals + 3);
  if (name != "Left" && name != "Top" && name != "Width" && name != "Height") return std::nullopt;
  TBoundsChange change{{}, name, 0};
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), change.Value);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return change;
}

// Keeps Owners, the components a line is in, up to date past Line.
void TrackOwners(std::string_view Line, std::vector<std::string_view>& Owners) {
  // Each end line closes the innermost open component; an end with nothing open is ignored.
  if (Line == "end") {
    if (!Owners.empty()) Owners.pop_back();
  } else if (std::string_view opened = OpenedComponent(Line); !opened.empty()) {
    Owners.push_back(opened);
  }
}

// Steps through the lines of a text, trimmed.
class TLineWalk {
public:
  explicit TLineWalk(std::string_view Text) : FText(Text) {}
  // A text ending in a newline gives no empty last line, and a text without a final newline still
  // gives its last line.
  bool Next(std::string_view& Line) {
    if (FAt >= FText.size()) return false;
    const std::size_t end = std::min(FText.find('\n', FAt), FText.size());
    Line = Trimmed(FText.substr(FAt, end - FAt));
    FAt = end + 1;
    return true;
  }

private:
  std::string_view FText;
  std::size_t FAt = 0;
};

// The bounds to set on the form of text From for it to read as To; none when
// the texts differ in anything else, or in the root's own bounds.
std::optional<std::vector<TBoundsChange>> BoundsChanges(std::string_view From, std::string_view To) {
  // Only the lines between the common start and the common end are compared.
  std::size_t start = static_cast<std::size_t>(
      std::mismatch(From.begin(), From.begin() + static_cast<std::ptrdiff_t>(std::min(From.size(), To.size())),
                    To.begin()).first - From.begin());
  if (start == From.size() && From.size() == To.size()) return std::vector<TBoundsChange>{};
  // Moves the start of the compared part back to the line holding the first differing byte. When
  // there is no newline before it, rfind gives npos, and adding one wraps to zero.
  start = start == 0 ? 0 : From.rfind('\n', start - 1) + 1;
  std::size_t common = 0;
  // The common end may not reach into the common start, so no byte counts twice.
  const std::size_t most = std::min(From.size(), To.size()) - start;
  while (common < most && From[From.size() - 1 - common] == To[To.size() - 1 - common]) ++common;
  // The common end starts on a line of its own.
  while (common > 0 && From[From.size() - common - 1] != '\n') --common;

  // Example: a root F holds B, and B's "Left = 8" becomes "Left = 12". The compared part is that
  // one line in each text, the owners after the prefix are F and B, and the result is one change:
  // B, Left, 12.
  std::vector<std::string_view> owners;
  std::string_view line, other;
  for (TLineWalk prefix(From.substr(0, start)); prefix.Next(line);) TrackOwners(line, owners);
  std::vector<TBoundsChange> changes;
  TLineWalk from(From.substr(start, From.size() - common - start)), to(To.substr(start, To.size() - common - start));
  while (from.Next(line)) {
    // To has fewer lines than From in the compared part, so the texts differ in more than bounds.
    if (!to.Next(other)) return std::nullopt;
    if (line == other) {
      TrackOwners(line, owners);
      continue;
    }
    std::optional<TBoundsChange> before = BoundsLine(line), after = BoundsLine(other);
    // Both lines must set the same bounds property. With only the root open, the line sets the
    // form's own bounds, which is left to a full remake.
    if (!before || !after || before->Property != after->Property || owners.size() < 2) return std::nullopt;
    after->Component = owners.back();
    changes.push_back(*after);
  }
  if (to.Next(other)) return std::nullopt;
  return changes;
}

// A form shown in a design window is visible, and placed beside the host's
// window, for the designer's sake: its Visible, Left and Top stay what the
// description said.
void KeepStoredPlace(vcl::TFormObject& Written, const vcl::TFormObject& Read) {
  // Each name, matched in any case, is removed and then re-added from the description as read, at
  // the end of the list. A name the description lacked is left out.
  for (const char* name : {"Left", "Top", "Visible"}) {
    auto named = [name](const vcl::TFormProperty& p) { return vcl::SameText(p.name, name); };
    std::erase_if(Written.properties, named);
    if (auto stored = std::ranges::find_if(Read.properties, named); stored != Read.properties.end())
      Written.properties.push_back(*stored);
  }
}

// The form text of a project's form, read; a form in the binary notation is
// said to be one rather than shown as text.
vcl::TFormObject ParseProjectForm(const std::filesystem::path& Path, const std::string& Text) {
  // Binary forms are refused before parsing, so the user gets a conversion hint rather than a
  // parser error.
  const bool binary = Text.starts_with("TPF0");
  const bool resource = Text.size() >= 2 && static_cast<std::uint8_t>(Text[0]) == 0xFF && Text[1] == 0x0A;
  if (binary || resource)
    throw EProjectError(Path.string() + ": the form is stored as a binary " +
                        (binary ? std::string("form") : std::string("resource")) +
                        ", not as form text; convert it with formconv bin2text");
  try {
    return vcl::ParseFormText(Text);
  } catch (const vcl::EParserError& e) {
    throw EProjectError(Path.string() + ":" + std::to_string(e.Line()) + ": " + e.Detail());
  }
}

// A missing file reads as empty. With the error code the status check never throws, and a failed
// check also reads as absent.
std::string ReadIfThere(const TProject& Project, const std::filesystem::path& Path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(Path, error)) ? Project.ReadFile(Path) : std::string();
}

}  // namespace

TFormDesigner::TFormDesigner(const TProject& Project, const TModuleRecord& Module)
    : FProject(Project), FModule(Module) {
  if (Module.Form.empty()) throw EProjectError("The unit " + Module.Unit + " has no form");
  const vcl::TClass ancestor = vcl::GetClass(Module.Ancestor);
  if (!ancestor)
    throw EProjectError(std::string(TProject::ProjectFileName) + ": the form " + Module.Form + " of unit " +
                        Module.Unit + " inherits from " + (Module.Ancestor.empty() ? "no class" : Module.Ancestor) +
                        ", which is no class the IDE knows");
  {
    // Both files are read under one lock so they come from the same save. They become the baseline
    // that Save compares against, and a missing source file gives an empty baseline.
    TProject::TLock lock(Project);  // the form and its unit as one save left them
    FFormOnDisk = Project.ReadFile(Project.FormPath(Module.Unit));
    FSourceOnDisk = ReadIfThere(Project, Project.SourcePath(Module.Unit));
  }
  FDescription = ParseProjectForm(Project.FormPath(Module.Unit), FFormOnDisk);
  // What this program does not know is kept for the save and named once.
  const std::string file = Project.FormPath(Module.Unit).filename().string();
  // Each unknown part goes to standard error with the file name and its line when the line is
  // known.
  auto report = [file](const vcl::TUnknownPart& part) {
    std::cerr << "vxide: " << file << (part.Line > 0 ? ":" + std::to_string(part.Line) : "") << ": "
              << vcl::UnknownPartMessage(part) << std::endl;
  };
  FForm = vcl::TCustomForm::CreateForDesign(ancestor, FDescription, report);
  // The components as read are where SourceWithFields starts when it adds and drops fields at the
  // first save.
  FSavedComponents = ComponentNames();
}

std::vector<std::pair<std::string, std::string>> TFormDesigner::ComponentNames() const {
  std::vector<std::pair<std::string, std::string>> names;
  for (int i = 0; i < FForm->ComponentCount(); ++i)
    names.emplace_back(FForm->Components(i)->Name(), FForm->Components(i)->ClassName());
  return names;
}

TFormDesigner::~TFormDesigner() { Close(); }

// Clearing FForm means a second Close, or the destructor after Close, deletes nothing. The methods
// that check FForm then raise.
void TFormDesigner::Close() { delete std::exchange(FForm, nullptr); }

std::string TFormDesigner::NewComponentName(vcl::TClass ComponentClass) const {
  std::string base = ComponentClass->name;
  // One leading T or t is dropped unless it is the whole name. Numbering starts at 1 and skips any
  // component's name and the form's own name, in any case, so TButton with Button1 taken gives
  // Button2.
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
  // A non-control ignores Parent and keeps only a design position. A control's parent must be the
  // form or a control the form owns.
  vcl::TWinControl* parent = FForm;
  if (control && Parent) {
    parent = vcl::As<vcl::TWinControl>(Parent);
    if (parent != FForm && parent->Owner() != FForm)
      throw vcl::EComponentError("Cannot put a component on " + parent->Name() + ": it is not on the designed form");
  }
  // The unique_ptr frees the new component if naming, parenting or sizing throws. It is released
  // only at the end, when the form, its owner, keeps it.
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
  Modified();
  return component.release();
}

void TFormDesigner::SelectComponent(vcl::TPersistent* Instance) {
  auto* component = dynamic_cast<vcl::TComponent*>(Instance);
  SetSelections(component ? std::vector{component} : std::vector<vcl::TComponent*>());
}

vcl::TComponent* TFormDesigner::Selection() const {
  for (const vcl::TComponentRef& ref : FSelection)
    if (vcl::TComponent* component = ref.Get()) return component;
  return nullptr;
}

std::vector<vcl::TComponent*> TFormDesigner::Selections() const {
  std::vector<vcl::TComponent*> components;
  for (const vcl::TComponentRef& ref : FSelection)
    if (vcl::TComponent* component = ref.Get()) components.push_back(component);
  return components;
}

void TFormDesigner::SetSelections(const std::vector<vcl::TComponent*>& Components) {
  FSelection.clear();
  for (vcl::TComponent* component : Components)
    if (component && !IsSelected(component)) FSelection.emplace_back(component);
}

void TFormDesigner::ToggleSelection(vcl::TComponent* Component) {
  if (!Component) return;
  if (!IsSelected(Component)) {
    FSelection.emplace_back(Component);
    return;
  }
  std::erase_if(FSelection, [Component](const vcl::TComponentRef& ref) { return ref.Get() == Component; });
}

bool TFormDesigner::IsSelected(const vcl::TComponent* Component) const {
  return Component && std::ranges::any_of(FSelection, [Component](const vcl::TComponentRef& ref) { return ref.Get() == Component; });
}

vcl::TComponent* TFormDesigner::FindComponent(const std::string& Name) const {
  if (FForm) {
    // The form's own name is checked first; with no form open, every name raises.
    if (vcl::SameText(Name, FForm->Name())) return FForm;
    if (vcl::TComponent* component = FForm->FindComponent(Name)) return component;
  }
  throw EProjectError("The form " + FModule.Form + " has no component named " + Name);
}

// Adds a field line for every component that came since the last save and
// that the form class does not declare yet, and drops those of the
// components gone.
std::string TFormDesigner::SourceWithFields(const std::string& Source) const {
  // Components are compared as name and class pairs, so a rename or a class change counts as one
  // field dropped and one added.
  const auto now = ComponentNames();
  auto has = [](const auto& list, const auto& entry) { return std::ranges::find(list, entry) != list.end(); };
  std::vector<std::pair<std::string, std::string>> added;
  std::vector<std::string> deleted;
  for (const auto& entry : now)
    if (!has(FSavedComponents, entry)) added.push_back(entry);
  for (const auto& entry : FSavedComponents)
    if (!has(now, entry)) deleted.push_back(entry.first);
  const std::optional<std::string> edited = formgen::EditClassFields(Source, FDescription.className, deleted, added);
  if (!edited) throw EProjectError("The unit " + FModule.Unit + " declares no class " + FDescription.className);
  return *edited;
}

std::string TFormDesigner::Save() {
  if (!FForm) throw EProjectError("The designer has no form open");
  const std::filesystem::path formPath = FProject.FormPath(FModule.Unit);
  const std::filesystem::path sourcePath = FProject.SourcePath(FModule.Unit);
  // Held from the check to the last replacement: a second process saving
  // this project waits, then finds the files changed.
  TProject::TLock lock(FProject);
  // Both files are reread under the lock and compared byte for byte with the baseline. A
  // difference raises before anything is written.
  const std::string oldForm = FProject.ReadFile(formPath);
  const std::string oldSource = FProject.ReadFile(sourcePath);
  for (const auto& [path, read, now] : {std::tuple{formPath, &FFormOnDisk, &oldForm},
                                        std::tuple{sourcePath, &FSourceOnDisk, &oldSource}})
    if (*read != *now)
      throw EProjectError("Cannot save " + FModule.Form + ": " + path.filename().string() +
                          " changed on disk since it was read (another program saved it); nothing was written");
  // Fields, form text and header are all computed before the single WriteFiles call, so a failure
  // in any of them writes nothing.
  const std::string source = SourceWithFields(oldSource);
  const std::string formText = FormText();

  const std::filesystem::path headerPath = FormClassHeaderPath(FProject, FModule.Unit);
  // The header is made from the form text being saved. A form formgen refuses gives #error lines,
  // not an exception.
  const std::string header = FormClassHeaderText(FModule, formText);
  std::vector<TFileChange> changes{{formPath, formText}, {sourcePath, source}, {headerPath, header}};
  // A unit with a C++ source gets an empty method for each new handler.
  const std::filesystem::path handlersPath = HandlerSourcePath(FProject, FModule.Unit);
  // An existing, nonempty handler source is rewritten only when SourceWithHandlers changed it.
  if (const std::string handlers = ReadIfThere(FProject, handlersPath); !handlers.empty())
    if (std::string added = SourceWithHandlers(handlers, header, FDescription.className); added != handlers)
      changes.push_back({handlersPath, std::move(added)});
  FProject.WriteFiles(changes);
  // The baselines move only after WriteFiles returns, so a failed write leaves the designer
  // comparing against the old files.
  FFormOnDisk = formText;
  FSourceOnDisk = source;
  FSavedComponents = ComponentNames();
  FModified = false;
  return FModule.Unit + ".dfm, " + FModule.Unit + ".pas and " + headerPath.filename().string();
}

std::unique_ptr<vcl::TCustomForm> TFormDesigner::NewAncestor() const {
  const vcl::TClass ancestorClass = vcl::FindClass(FModule.Ancestor);
  // Without a form resource the ancestor is null. FormText then diffs against nothing, and
  // DeleteComponent treats no component as inherited.
  if (vcl::FindFormResource(ancestorClass->name).empty()) return nullptr;
  return std::unique_ptr<vcl::TCustomForm>(vcl::TCustomForm::Create(ancestorClass, nullptr));
}

void TFormDesigner::DeleteComponent(vcl::TComponent* Component) {
  if (!FForm) throw EProjectError("The designer has no form open");
  if (Component == FForm) throw EProjectError("Cannot delete the form " + FModule.Form + " itself");
  // A component counts as inherited when a fresh ancestor instance has one of the same name.
  if (const auto ancestor = NewAncestor(); ancestor && ancestor->FindComponent(Component->Name()))
    throw EProjectError("Cannot delete " + Component->Name() + ": the form inherits it from " + FModule.Ancestor);
  delete Component;  // the controls on it go with it
  Modified();
}

}  // namespace vx

namespace vx {

std::string TFormDesigner::FormText() const {
  if (!FForm) throw EProjectError("The designer has no form open");
  // An inherited form stores only what differs from a fresh instance of its ancestor.
  const std::unique_ptr<vcl::TCustomForm> ancestor = NewAncestor();
  // With an ancestor, only what differs from a fresh ancestor instance is written. The class name
  // is taken back from the form as read.
  vcl::TFormObject description = vcl::WriteComponentToDescription(FForm, ancestor.get());
  description.className = FDescription.className;
  // Only a form shown in a design window takes its place and visibility from the description.
  if (FForm->Designer()) KeepStoredPlace(description, FDescription);
  if (ancestor) DropUnchangedInherited(description);
  return vcl::FormToText(description,
                         LineBreakOf(FFormOnDisk) == "\r\n" ? vcl::TTextLineBreak::CrLf : vcl::TTextLineBreak::Lf);
}

TFormDesigner::TStep::TStep(TFormDesigner& Designer, std::string What) : FDesigner(Designer), FWhat(std::move(What)) {
  // Only the outermost step acts. Changes pending from outside any step are first recorded as a
  // step named Change, so they are not merged into this step.
  if (FDesigner.FStepDepth++ == 0) FDesigner.RecordStep("Change");
}

TFormDesigner::TStep::~TStep() {
  // Nested steps only lower the depth. The outermost step records all their changes as one step,
  // and a failure is reported on standard error instead of leaving the destructor.
  if (--FDesigner.FStepDepth > 0) return;
  try {
    FDesigner.RecordStep(FWhat);
  } catch (const vcl::Exception& e) {
    std::cerr << "vxide: the step " << FWhat << " cannot be undone: " << e.Message() << std::endl;
  }
}

void TFormDesigner::RecordStep(const std::string& What) {
  if (!FForm || !FPending) return;
  FPending = false;
  // Without StartHistory, the first step starts from the text on disk, so the form as read is
  // where undo ends.
  if (FLastText.empty()) FLastText = FFormOnDisk.empty() ? FormText() : FFormOnDisk;
  std::string text = FormText();
  // A change that leaves the form text as it was makes no step and keeps the redo list.
  if (text == FLastText) return;
  FUndo.push_back({What, std::exchange(FLastText, text), text});
  FRedo.clear();
}

void TFormDesigner::StartHistory() {
  FLastText = FormText();
  FPending = false;
}

std::string TFormDesigner::UndoName() {
  // Changes made outside a step are recorded first, so the name covers them. Inside a step they
  // are left for the step to record.
  if (FStepDepth == 0) RecordStep("Change");
  return FUndo.empty() ? std::string() : FUndo.back().What;
}

bool TFormDesigner::Undo() {
  if (FStepDepth == 0) RecordStep("Change");
  if (FUndo.empty()) return false;
  FRedo.push_back(std::move(FUndo.back()));
  FUndo.pop_back();
  // Goes from the text after the step back to the text before it; Redo goes the other way.
  PutBack(FRedo.back().After, FRedo.back().Before);
  return true;
}

bool TFormDesigner::Redo() {
  if (FRedo.empty()) return false;
  FUndo.push_back(std::move(FRedo.back()));
  FRedo.pop_back();
  PutBack(FUndo.back().Before, FUndo.back().After);
  return true;
}

void TFormDesigner::PutBack(const std::string& Now, const std::string& Text) {
  // Every control is found before any bound is set. A name that is no longer a control falls back
  // to a full remake, so the form is never left half changed.
  const std::optional<std::vector<TBoundsChange>> changes = BoundsChanges(Now, Text);
  if (!changes) return Restore(Text);
  std::vector<std::pair<vcl::TControl*, TBoundsChange>> targets;
  for (const TBoundsChange& change : *changes) {
    auto* control = dynamic_cast<vcl::TControl*>(FForm->FindComponent(std::string(change.Component)));
    if (!control) return Restore(Text);
    targets.emplace_back(control, change);
  }
  for (auto& [control, change] : targets) {
    if (change.Property == "Left") control->SetLeft(change.Value);
    if (change.Property == "Top") control->SetTop(change.Value);
    if (change.Property == "Width") control->SetWidth(change.Value);
    if (change.Property == "Height") control->SetHeight(change.Value);
  }
  // The text put back becomes current. Clearing FPending keeps the setters' changes from being
  // recorded as a new step.
  FLastText = Text;
  FModified = true;
  FPending = false;
}

void TFormDesigner::Restore(const std::string& Text) {
  std::vector<std::string> selected;
  // The selection is kept by name, since remaking frees every component. Whether the form itself
  // was selected first is kept apart, because reselection looks names up with the new form's
  // FindComponent.
  for (vcl::TComponent* component : Selections()) selected.push_back(component->Name());
  const bool wasForm = Selection() == FForm;
  vcl::TCustomForm* old = FForm;
  FForm = vcl::TCustomForm::CreateForDesign(vcl::GetClass(FModule.Ancestor), vcl::ParseFormText(Text));
  // Runs while the old form still exists, so listeners can drop their references before it is
  // deleted.
  if (OnFormReplaced) OnFormReplaced(old, FForm);
  delete old;
  std::vector<vcl::TComponent*> reselected;
  if (wasForm) reselected.push_back(FForm);
  for (const std::string& name : selected)
    if (vcl::TComponent* component = FForm->FindComponent(name)) reselected.push_back(component);
  SetSelections(reselected);
  FLastText = Text;
  FModified = true;
  FPending = false;
}

}  // namespace vx
