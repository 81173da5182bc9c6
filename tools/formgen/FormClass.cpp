#include "tools/formgen/FormClass.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"
#include "tools/formgen/UnitSource.h"

namespace vx::formgen {

namespace {

// The header of every class the linked libraries declare with VCL_CLASS,
// collected from their headers when formgen was built.
struct TClassHeader {
  const char* name;
  const char* header;
};
constexpr TClassHeader ClassHeaders[] = {
#include "ClassHeaders.inc"
};

const char* KnownHeader(std::string_view className) {
  for (const TClassHeader& entry : ClassHeaders)
    if (entry.name == className) return entry.header;
  return nullptr;
}

// Skips `std::` and an inline namespace of the standard library after it.
bool SkipStd(std::string_view text, std::size_t& i) {
  if (text.substr(i, 5) != "std::") return false;
  i += 5;
  for (std::string_view inner : {"__cxx11::", "__1::"})
    if (text.substr(i, inner.size()) == inner) i += inner.size();
  return true;
}

bool SkipText(std::string_view text, std::size_t& i, std::string_view what) {
  if (text.substr(i, what.size()) != what) return false;
  i += what.size();
  return true;
}

// A C++ type as code spells it: the demangled name with the standard string's
// long form shortened.
std::string TypeText(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  const std::string text = status == 0 && demangled ? demangled.get() : mangled;
  std::string shortened;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    if (SkipStd(text, j) && SkipText(text, j, "basic_string<char, ") && SkipStd(text, j) &&
        SkipText(text, j, "char_traits<char>, ") && SkipStd(text, j) && SkipText(text, j, "allocator<char>")) {
      SkipText(text, j, " ");
      if (SkipText(text, j, ">")) {
        shortened += "std::string";
        i = j;
        continue;
      }
    }
    shortened += text[i++];
  }
  return shortened;
}

// A handler's signature, read from its event type: TMethodEvent<R, A...>.
struct TSignature {
  std::string Result;
  std::vector<std::string> Params;
  std::string Text() const {
    std::string text = Result + "(";
    for (std::size_t i = 0; i < Params.size(); ++i) text += (i ? ", " : "") + Params[i];
    return text + ")";
  }
};

// Splits the template arguments of the event type at its top-level commas.
TSignature SignatureOf(const std::string& eventType) {
  TSignature signature;
  const std::size_t open = eventType.find('<');
  const std::size_t close = eventType.rfind('>');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    signature.Result = "void";
    return signature;
  }
  std::vector<std::string> args;
  std::string current;
  int depth = 0;
  for (std::size_t i = open + 1; i < close; ++i) {
    const char c = eventType[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (c == ',' && depth == 0) {
      args.push_back(current);
      current.clear();
      continue;
    }
    if (c == ' ' && current.empty()) continue;
    current += c;
  }
  args.push_back(current);
  for (std::string& arg : args) {
    while (!arg.empty() && arg.back() == ' ') arg.pop_back();
    // The names the platform's headers give these types.
    if (arg == "vcl::TSet<vcl::TShiftStateFlag>") arg = "vcl::TShiftState";
  }
  // A key code is a plain number type, named as such only in a key event.
  if (args.size() == 4 && args[1] == "vcl::TObject*" && args[2] == "unsigned short&" && args[3] == "vcl::TShiftState")
    args[2] = "vcl::TKeyCode&";
  signature.Result = args.front();
  signature.Params.assign(args.begin() + 1, args.end());
  return signature;
}

// The names the platform's own declarations give the parameters of its
// events; any other event gets Sender for a leading TObject* and no names.
std::vector<std::string> ParameterNames(const TSignature& signature) {
  static const std::map<std::string, std::vector<std::string>> Known = {
      {"void(vcl::TObject*)", {"Sender"}},
      {"void(vcl::TObject*, vcl::TCloseAction&)", {"Sender", "Action"}},
      {"void(vcl::TObject*, bool&)", {"Sender", "CanClose"}},
      {"void(vcl::TObject*, vcl::TKeyCode&, vcl::TShiftState)", {"Sender", "Key", "Shift"}},
      {"void(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool&)",
       {"Sender", "Source", "X", "Y", "State", "Accept"}},
      {"void(vcl::TObject*, vcl::TObject*, int, int)", {"Sender", "Source", "X", "Y"}},
      {"void(vcl::TObject*, vcl::Exception const&)", {"Sender", "E"}},
      {"bool(vx::TvxCustomWizardPage*, std::string&)", {"Page", "Reason"}},
      {"void(vx::TvxComponentList*, vcl::TComponent*)", {"Sender", "Comp"}},
  };
  const auto known = Known.find(signature.Text());
  if (known != Known.end()) return known->second;
  std::vector<std::string> names(signature.Params.size());
  if (!names.empty() && signature.Params.front() == "vcl::TObject*") names.front() = "Sender";
  return names;
}

std::string QualifiedName(vcl::TClass cls) { return cls->type ? TypeText(cls->type->name()) : cls->name; }

// The qualified names a type's text mentions (vx::TvxCustomWizardPage): the
// last part of each name that has a namespace.
std::vector<std::string> ClassNamesIn(const std::string& text) {
  std::vector<std::string> names;
  auto identChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!identChar(text[i])) {
      ++i;
      continue;
    }
    std::size_t partStart = i;
    bool qualified = false;
    for (;;) {
      while (i < text.size() && identChar(text[i])) ++i;
      if (text.compare(i, 2, "::") != 0 || i + 2 >= text.size() || !identChar(text[i + 2])) break;
      i += 2;
      partStart = i;
      qualified = true;
    }
    if (qualified) names.push_back(text.substr(partStart, i - partStart));
  }
  return names;
}

std::string FileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// A handler a form or an ancestor names, with the event type it must fit.
struct THandler {
  std::string Name;
  std::string EventType;  // demangled TMethodEvent<...>
  std::string Where;      // "Button1.OnClick" or the ancestor publishing it
  int Line = 0;
};

// What a form's class inherits: its ancestor class, the components of the
// ancestor forms and the handlers they publish.
struct TAncestry {
  std::string ClassName;       // TvxWizard, TLevel2
  std::string QualifiedName;   // vx::TvxWizard, acme::TLevel2
  std::string Header;          // where it is declared
  vcl::TClass Registered = nullptr;                   // the nearest registered class
  std::map<std::string, std::string> Components;      // name in capitals -> class name
  std::map<std::string, THandler> Handlers;           // name in capitals -> handler
};

bool IsCppKeyword(const std::string& name) {
  // The keywords and the alternative tokens (and, or, not, ...), which no
  // declaration can use as a name.
  static const std::set<std::string> Keywords = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
      "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
      "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
      "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
      "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
      "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
      "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
      "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
      "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
  return Keywords.contains(name);
}

// Macros of the C and C++ standard libraries that the headers a form class
// includes may define: a member of the name would be replaced by them.
bool IsStandardMacro(const std::string& name) {
  static const std::set<std::string> Macros = {
      "NULL", "EOF", "BUFSIZ", "FILENAME_MAX", "FOPEN_MAX", "L_tmpnam", "TMP_MAX", "SEEK_SET", "SEEK_CUR",
      "SEEK_END", "errno", "assert", "offsetof", "setjmp", "va_arg", "va_copy", "va_end", "va_start", "stdin",
      "stdout", "stderr", "EXIT_SUCCESS", "EXIT_FAILURE", "RAND_MAX", "MB_CUR_MAX", "CHAR_BIT", "CHAR_MIN",
      "CHAR_MAX", "SCHAR_MIN", "SCHAR_MAX", "UCHAR_MAX", "SHRT_MIN", "SHRT_MAX", "USHRT_MAX", "INT_MIN",
      "INT_MAX", "UINT_MAX", "LONG_MIN", "LONG_MAX", "ULONG_MAX", "LLONG_MIN", "LLONG_MAX", "ULLONG_MAX",
      "MB_LEN_MAX", "SIZE_MAX", "PTRDIFF_MIN", "PTRDIFF_MAX", "INTMAX_MIN", "INTMAX_MAX", "UINTMAX_MAX",
      "EDOM", "ERANGE", "EILSEQ", "HUGE_VAL", "HUGE_VALF", "HUGE_VALL", "INFINITY", "NAN", "FLT_MAX", "FLT_MIN",
      "DBL_MAX", "DBL_MIN", "LDBL_MAX", "LDBL_MIN", "CLOCKS_PER_SEC", "LC_ALL", "LC_CTYPE", "SIGABRT", "SIGFPE",
      "SIGILL", "SIGINT", "SIGSEGV", "SIGTERM", "SIG_DFL", "SIG_ERR", "SIG_IGN", "WEOF", "WCHAR_MIN", "WCHAR_MAX",
      "__cplusplus", "__FILE__", "__LINE__", "__DATE__", "__TIME__"};
  return Macros.contains(name);
}

// Names that the platform's class declarations (VCL_CLASS) and the
// generated code take for their own ends in every form class.
bool IsPlatformName(const std::string& name) {
  static const std::set<std::string> Names = {"inherited", "StaticClass", "ClassType", "Publish",
                                              "DescribePublished", "Notification", "p"};
  return Names.contains(name) || name.starts_with("vcl_") || name.starts_with("VCL_") || name.starts_with("VX_");
}

// Why a member of the form's class cannot have the name, or nothing.
std::optional<std::string> NameProblem(const std::string& name, const std::string& formClass) {
  if (!vcl::IsValidIdent(name)) return "it is no identifier";
  if (IsCppKeyword(name)) return "it is a C++ keyword";
  if (IsStandardMacro(name)) return "it is a macro of the C++ standard library";
  if (name == formClass) return "it is the name of the form's own class";
  if (IsPlatformName(name)) return "the platform's classes use it for their own ends";
  if (name.find("__") != std::string::npos || (name.size() > 1 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))))
    return "it is reserved to the C++ implementation";
  return std::nullopt;
}

// The member functions that form classes inherit from the platform, by the
// class that declares them: a field or handler of the name hides them.
const char* DeclaringClassOf(const std::string& name, vcl::TClass ancestor) {
  struct TMembers {
    const char* ClassName;
    std::set<std::string> Names;
  };
  static const TMembers Members[] = {
      {"TObject", {"InheritsFrom", "Published", "ClassName", "Free"}},
      {"TPersistent", {"Assign", "AssignTo", "GetOwner", "GetNamePath"}},
      {"TComponent",
       {"Owner", "Name", "SetName", "Tag", "SetTag", "DesignLeft", "SetDesignLeft", "DesignTop", "SetDesignTop",
        "ComponentCount", "Components", "ComponentIndex", "FindComponent", "InsertComponent", "RemoveComponent",
        "FreeNotification", "RemoveFreeNotification", "ComponentState", "InState", "SetDesigning", "Destroying",
        "BeforeDestruction", "Loaded", "WriteState", "GetChildren", "HasParent", "GetParentComponent",
        "SetParentComponent", "ValidateRename"}},
      {"TControl",
       {"Parent", "SetParent", "Left", "Top", "Width", "Height", "SetBounds", "Bounds", "ClientHeight", "ClientWidth",
        "SetClientWidth", "SetClientHeight", "Align", "SetAlign", "Visible", "SetVisible", "Showing", "Enabled",
        "SetEnabled", "Caption", "SetCaption", "Text", "SetText", "Font", "SetFont", "Color", "SetColor", "Hint",
        "SetHint", "ShowHint", "PopupMenu", "BringToFront", "SendToBack", "Invalidate", "Update", "Click", "DblClick",
        "DragOver", "DragDrop", "Resized"}},
      {"TWinControl",
       {"ControlCount", "Controls", "ContainsControl", "ControlAtPos", "InsertControl", "RemoveControl", "ClientRect",
        "Realign", "DisableAlign", "EnableAlign", "TabOrder", "SetTabOrder", "TabStop", "SetTabStop",
        "FindNextControl", "SelectNext", "CanFocus", "SetFocus", "Focused", "KeyDown", "KeyPress", "DoEnter",
        "DoExit", "AlignControls"}},
      {"TCustomForm",
       {"Create", "ActiveControl", "SetActiveControl", "FocusControl", "Active", "Show", "Hide", "ShowModal",
        "ModalResult", "SetModalResult", "Close", "CloseQuery", "Release", "FormState", "Designer", "SetDesigner",
        "Activate", "InitializeForm", "DoCreate", "DoDestroy", "DoShow", "DoHide", "DoClose"}},
      {"TvxWizard",
       {"Start", "Finish", "Validate", "GetPageCount", "GetPages", "GetStartPage", "CurrentPage", "SetCurrentPage",
        "GetNextPage", "SetNextPage", "GetBackPage", "SetBackPage", "Join", "DoCancel", "CreateWizard",
        "UpdateButtons"}},
  };
  for (const TMembers& members : Members) {
    const vcl::TClass declaring = vcl::GetClass(members.ClassName);
    if (declaring && ancestor && ancestor->InheritsFrom(declaring) && members.Names.contains(name))
      return members.ClassName;
  }
  return nullptr;
}

std::string Qualify(const std::string& ns, const std::string& name) { return ns.empty() ? name : ns + "::" + name; }

void AddUnique(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

class TGenerator {
public:
  explicit TGenerator(const TFormClassOptions& options) : FOptions(options) {}

  std::string Generate(const vcl::TFormObject& form);

private:
  TAncestry AncestryOf(const vcl::TFormObject& form, const std::string& file, std::size_t nextAncestor);
  TAncestry RegisteredAncestry(vcl::TClass cls, const std::string& file, int line);
  TAncestry FileAncestry(const std::string& path, std::size_t nextAncestor);
  std::optional<std::string> AncestorFromUnit(const std::string& formFile, const std::string& className);

  // Goes through a form's objects: its own components, their classes and the
  // handlers their events name.
  void Walk(const vcl::TFormObject& object, vcl::TClass cls, const TAncestry& ancestry, const std::string& file,
            bool isRoot, bool insideInline);
  void BindHandler(const std::string& name, const std::string& eventType, const std::string& where, int line,
                   const TAncestry& ancestry, const std::string& file);

  void Fault(const std::string& file, int line, const std::string& message) { FFaults.push_back({file, line, message}); }
  void Warn(const std::string& file, int line, const std::string& message) {
    if (FOptions.Warnings) FOptions.Warnings->push_back({file, line, message});
  }
  void ThrowFaults() {
    if (!FFaults.empty()) throw EFormClassError(std::move(FFaults));
  }
  void NeedHeaderOf(vcl::TClass cls, const std::string& file, int line);
  void Read(const std::string& path) {
    if (FOptions.FilesRead) AddUnique(*FOptions.FilesRead, path);
  }
  std::optional<std::string> FormOfClass(const std::string& formFile, const std::string& className);
  void CheckComponentName(const std::string& name, const TAncestry& ancestry, const std::string& file, int line);

  struct TField {
    std::string Name;
    std::string Type;
  };
  const TFormClassOptions& FOptions;
  std::vector<TFormFault> FFaults;
  std::vector<TField> FFields;
  std::vector<THandler> FHandlers;                           // in the order the form names them
  std::unordered_map<std::string, std::size_t> FHandlerIndex;  // name in capitals -> FHandlers
  std::set<std::string> FOwnNames;                           // components in capitals
  std::vector<std::string> FHeaders;
  int FDepth = 0;  // ancestors given as files being read, against cycles
  std::string FFormClass;  // the class being generated, whose name no member may take
};

void CollectComponents(const vcl::TFormObject& object, std::map<std::string, std::string>& into, bool isRoot) {
  if (!isRoot && !object.name.empty()) into.emplace(vcl::UpperCase(object.name), object.className);
  // An inline frame owns its children itself.
  if (object.kind == vcl::TObjectKind::Inline && !isRoot) return;
  for (const vcl::TFormObject& child : object.children) CollectComponents(child, into, false);
}

void TGenerator::NeedHeaderOf(vcl::TClass cls, const std::string& file, int line) {
  if (const char* header = KnownHeader(cls->name)) {
    AddUnique(FHeaders, header);
    return;
  }
  if (FOptions.Includes.empty())
    Fault(file, line, std::string("No header is known for class ") + cls->name + "; name one with --include");
}

TAncestry TGenerator::RegisteredAncestry(vcl::TClass cls, const std::string& file, int line) {
  TAncestry ancestry;
  ancestry.ClassName = cls->name;
  ancestry.QualifiedName = QualifiedName(cls);
  ancestry.Registered = cls;
  if (const char* header = KnownHeader(cls->name)) ancestry.Header = header;
  else if (FOptions.Includes.empty())
    Fault(file, line, std::string("No header is known for class ") + cls->name + "; name one with --include");
  // Constructing the form reads the resource of every class of the chain.
  for (vcl::TClass c = cls; c; c = c->parent) {
    const auto image = vcl::FindFormResource(c->name);
    if (!image.empty()) CollectComponents(vcl::ParseFormBinary(image), ancestry.Components, true);
  }
  for (const auto& method : cls->Published().Methods())
    ancestry.Handlers.emplace(vcl::UpperCase(method->name),
                              THandler{method->name, TypeText(method->signature.name()), ancestry.ClassName, 0});
  return ancestry;
}

std::optional<std::string> TGenerator::AncestorFromUnit(const std::string& formFile, const std::string& className) {
  if (formFile.empty() || formFile == "-") return std::nullopt;
  std::filesystem::path unit = formFile;
  unit.replace_extension(".pas");
  std::ifstream in(unit, std::ios::binary);
  if (!in) return std::nullopt;
  Read(unit.string());
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<TClassDeclaration> declaration = FindClassDeclaration(text, className);
  if (!declaration || !vcl::IsValidIdent(declaration->Ancestor)) return std::nullopt;
  return declaration->Ancestor;
}

// An ancestor form generated too, found by its class among the forms of the
// same folder.
std::optional<std::string> TGenerator::FormOfClass(const std::string& formFile, const std::string& className) {
  if (formFile.empty() || formFile == "-") return std::nullopt;
  const std::filesystem::path folder = std::filesystem::path(formFile).parent_path();
  std::error_code error;
  std::vector<std::string> candidates;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error))
    if (entry.path().extension() == ".dfm" && entry.is_regular_file(error)) candidates.push_back(entry.path().string());
  std::sort(candidates.begin(), candidates.end());
  for (const std::string& candidate : candidates) {
    if (std::filesystem::equivalent(candidate, formFile, error)) continue;
    try {
      if (vcl::SameText(ReadFormFile(candidate).className, className)) return candidate;
    } catch (const EFormClassError&) {
      // A form that does not read declares no class.
    }
  }
  return std::nullopt;
}

TAncestry TGenerator::FileAncestry(const std::string& path, std::size_t nextAncestor) {
  if (++FDepth > 64) throw EFormClassError({{path, 0, "The ancestor forms inherit from each other in a cycle"}});
  const vcl::TFormObject form = ReadFormFile(path);
  if (!vcl::IsValidIdent(form.className)) throw EFormClassError({{path, form.line, form.className + " is no class name"}});
  Read(path);
  TAncestry base = AncestryOf(form, path, nextAncestor);

  // The ancestor form's class as its own header declares it.
  TAncestry ancestry;
  ancestry.ClassName = form.className;
  ancestry.QualifiedName = Qualify(FOptions.Namespace, form.className);
  ancestry.Header = FOptions.HeaderPrefix + FileStem(path) + ".h";
  ancestry.Registered = base.Registered;
  ancestry.Components = base.Components;
  CollectComponents(form, ancestry.Components, true);
  ancestry.Handlers = base.Handlers;

  // Its handlers, as its own header declares them.
  TGenerator inner(FOptions);
  inner.FDepth = FDepth;
  inner.FFormClass = form.className;
  inner.Walk(form, base.Registered, base, path, true, false);
  for (const TFormFault& fault : inner.FFaults) FFaults.push_back(fault);
  for (const THandler& handler : inner.FHandlers) {
    THandler inherited = handler;
    inherited.Where = form.className;
    ancestry.Handlers.emplace(vcl::UpperCase(handler.Name), inherited);
  }
  --FDepth;
  return ancestry;
}

TAncestry TGenerator::AncestryOf(const vcl::TFormObject& form, const std::string& file, std::size_t nextAncestor) {
  std::string ancestor;
  if (nextAncestor < FOptions.Ancestors.size()) ancestor = FOptions.Ancestors[nextAncestor];
  else if (auto fromUnit = AncestorFromUnit(file, form.className)) ancestor = *fromUnit;
  else if (form.kind == vcl::TObjectKind::Object) ancestor = "TForm";
  else
    throw EFormClassError({{file, form.line,
                            "The inherited form " + form.className +
                                " does not say what it inherits from: name its ancestor with --ancestor CLASS "
                                "or --ancestor FILE.dfm, or declare the class in " +
                                FileStem(file) + ".pas"}});

  const bool isFile = ancestor.find('.') != std::string::npos || ancestor.find('/') != std::string::npos;
  if (isFile) return FileAncestry(ancestor, nextAncestor + 1);
  const vcl::TClass cls = vcl::GetClass(ancestor);
  if (!cls) {
    if (auto ancestorForm = FormOfClass(file, ancestor)) return FileAncestry(*ancestorForm, nextAncestor + 1);
    throw EFormClassError({{file, form.line,
                            "The ancestor class " + ancestor +
                                " is not registered, and no form beside this one declares it"}});
  }
  if (!cls->InheritsFrom(vcl::FindClass("TComponent")))
    throw EFormClassError({{file, form.line, "The ancestor class " + ancestor + " is no component"}});
  return RegisteredAncestry(cls, file, form.line);
}

void TGenerator::BindHandler(const std::string& name, const std::string& eventType, const std::string& where, int line,
                             const TAncestry& ancestry, const std::string& file) {
  const std::string key = vcl::UpperCase(name);
  const TSignature signature = SignatureOf(eventType);
  if (auto inherited = ancestry.Handlers.find(key); inherited != ancestry.Handlers.end()) {
    if (inherited->second.EventType != eventType)
      Fault(file, line,
            where + " names " + name + ", whose type " + signature.Text() + " differs from the method " +
                inherited->second.Name + " of " + inherited->second.Where + ", " +
                SignatureOf(inherited->second.EventType).Text());
    return;
  }
  if (FOwnNames.contains(key) || ancestry.Components.contains(key)) {
    Fault(file, line, where + " names " + name + ", which is the name of a component");
    return;
  }
  if (const auto problem = NameProblem(name, FFormClass)) {
    Fault(file, line, where + " names " + name + ", which is no C++ identifier the class can use: " + *problem);
    return;
  }
  if (ancestry.Registered && ancestry.Registered->Published().FindProperty(name)) {
    Fault(file, line,
          where + " names " + name + ", the name of a property of " + ancestry.Registered->name +
              ", which the handler would hide");
    return;
  }
  if (auto own = FHandlerIndex.find(key); own != FHandlerIndex.end()) {
    const THandler& first = FHandlers[own->second];
    if (first.EventType != eventType)
      Fault(file, line,
            where + " names " + name + " as " + signature.Text() + ", but " + first.Where +
                (first.Line ? " (line " + std::to_string(first.Line) + ")" : std::string()) + " names it as " +
                SignatureOf(first.EventType).Text());
    return;
  }
  if (const char* declaring = DeclaringClassOf(name, ancestry.Registered))
    Warn(file, line, "The handler " + name + " (" + where + ") hides the member " + declaring + "::" + name);
  FHandlerIndex.emplace(key, FHandlers.size());
  FHandlers.push_back({name, eventType, where, line});
}

void TGenerator::Walk(const vcl::TFormObject& object, vcl::TClass cls, const TAncestry& ancestry,
                      const std::string& file, bool isRoot, bool insideInline) {
  const std::string label = isRoot ? object.className : object.name.empty() ? object.className : object.name;
  if (!isRoot) {
    const std::string key = vcl::UpperCase(object.name);
    const bool inherited = !object.name.empty() && ancestry.Components.contains(key);
    if (object.kind == vcl::TObjectKind::Inherited && !inherited && !insideInline) {
      Fault(file, object.line, "The inherited component " + object.name + " is not one of " + ancestry.ClassName);
    } else if (object.kind != vcl::TObjectKind::Inherited && inherited && !insideInline) {
      Fault(file, object.line, "The component " + object.name + " is " + ancestry.ClassName + "'s already");
    }
    cls = vcl::GetClass(object.className);
    if (!cls) {
      Fault(file, object.line, "Class " + object.className + " not found");
      return;
    }
    if (!cls->InheritsFrom(vcl::FindClass("TComponent"))) {
      Fault(file, object.line, "Class " + object.className + " is no component");
      return;
    }
    if (!object.name.empty() && !inherited && !insideInline) {
      CheckComponentName(object.name, ancestry, file, object.line);
      if (!FOwnNames.insert(key).second) Fault(file, object.line, "A component named " + object.name + " already exists");
      else {
        FFields.push_back({object.name, QualifiedName(cls)});
        NeedHeaderOf(cls, file, object.line);
      }
    }
  }
  if (cls) {
    const vcl::TPublishedTable& table = cls->Published();
    for (const vcl::TFormProperty& property : object.properties) {
      if (property.name.find('.') != std::string::npos) continue;  // a sub-object's, checked when read
      const vcl::TPropInfo* prop = table.FindProperty(property.name);
      if (!prop) {
        Fault(file, property.line, "Property " + label + "." + property.name + " does not exist");
        continue;
      }
      const auto* event = dynamic_cast<const vcl::TEventProp*>(prop);
      if (!event) continue;
      if (property.value.kind == vcl::TValueKind::Nil) continue;
      if (property.value.kind != vcl::TValueKind::Ident) {
        Fault(file, property.line, label + "." + prop->Name() + " must name a method, not a value");
        continue;
      }
      // An inline frame binds its events to the frame's own methods.
      if (insideInline) continue;
      BindHandler(property.value.text, TypeText(event->EventType().name()), label + "." + prop->Name(),
                  property.line, ancestry, file);
      NeedHeaderOf(cls, file, property.line);
    }
  }
  const bool inlineChildren = insideInline || (!isRoot && object.kind == vcl::TObjectKind::Inline);
  for (const vcl::TFormObject& child : object.children) Walk(child, nullptr, ancestry, file, false, inlineChildren);
}

// A field must be a name C++ takes, and must not hide what the class
// inherits of the same name.
void TGenerator::CheckComponentName(const std::string& name, const TAncestry& ancestry, const std::string& file,
                                    int line) {

  if (const auto problem = NameProblem(name, FFormClass))
    Fault(file, line, "The component name " + name + " is no C++ identifier the class can use: " + *problem);
  else if (ancestry.Registered && ancestry.Registered->Published().FindProperty(name))
    Fault(file, line,
          "The component name " + name + " is that of a property of " + ancestry.Registered->name +
              ", which its field would hide");
  else if (const char* declaring = DeclaringClassOf(name, ancestry.Registered))
    Warn(file, line, "The field " + name + " hides the member " + declaring + "::" + name);
}

std::string GuardName(const std::string& className) { return "VX_FORM_CLASS_" + className; }

std::string TGenerator::Generate(const vcl::TFormObject& form) {
  const std::string& file = FOptions.FormFile;
  if (!vcl::IsValidIdent(form.className)) throw EFormClassError({{file, form.line, form.className + " is no class name"}});
  if (const auto problem = NameProblem(form.className, {}))
    throw EFormClassError({{file, form.line, "The form class " + form.className + " is no C++ identifier a class can use: " + *problem}});
  // Its class registers under its name when the program starts; a name
  // taken already would make that registration fail.
  if (const vcl::TClass taken = vcl::GetClass(form.className))
    throw EFormClassError({{file, form.line,
                            "The form class " + form.className + " is named like the registered class " +
                                QualifiedName(taken) + "; give the form's class a name of its own"}});
  FFormClass = form.className;
  const TAncestry ancestry = AncestryOf(form, file, 0);
  Walk(form, ancestry.Registered, ancestry, file, true, false);
  ThrowFaults();

  std::vector<std::string> headers;
  if (!ancestry.Header.empty()) AddUnique(headers, ancestry.Header);
  for (const std::string& header : FHeaders) AddUnique(headers, header);
  bool needsString = false;
  for (const THandler& handler : FHandlers) {
    const std::string text = SignatureOf(handler.EventType).Text();
    if (text.find("std::string") != std::string::npos) needsString = true;
    for (const std::string& name : ClassNamesIn(text))
      if (const char* header = KnownHeader(name)) AddUnique(headers, header);
  }
  for (const std::string& header : FOptions.Includes) AddUnique(headers, header);
  std::sort(headers.begin(), headers.end());

  const std::string& name = form.className;
  const std::string& base = ancestry.QualifiedName;
  const std::string baseCtor = base.substr(base.rfind("::") == std::string::npos ? 0 : base.rfind("::") + 2);
  const std::string shown = file.empty() ? std::string("a form description") : FileStem(file) + std::filesystem::path(file).extension().string();

  std::ostringstream out;
  out << "// Generated by formgen from " << shown << "; do not edit: it is written again from the form.\n"
      << "// The class of the form " << form.name << ": a field for each component the form adds,\n"
      << "// the handlers its events name (define them in a source of your own), and\n"
      << "// the published block that binds both by name. Exactly one source publishes\n"
      << "// the class: the one that defines VX_PUBLISH_" << name << " before including\n"
      << "// this header (vx_add_form_classes generates it).\n"
      << "#ifndef " << GuardName(name) << "\n#define " << GuardName(name) << "\n\n";
  if (needsString) out << "#include <string>\n\n";
  for (const std::string& header : headers) out << "#include \"" << header << "\"\n";
  out << '\n';
  if (!FOptions.Namespace.empty()) out << "namespace " << FOptions.Namespace << " {\n\n";
  out << "class " << name << " : public " << base << " {\n"
      << "  VCL_CLASS(" << name << ", " << base << ")\n\n"
      << "public:\n"
      << "  using " << base << "::" << baseCtor << ";\n";
  if (!FFields.empty()) {
    out << "\n  // Set by the form reader from the components of the form.\n";
    for (const TField& field : FFields) out << "  " << field.Type << "* " << field.Name << " = nullptr;\n";
  }
  if (!FHandlers.empty()) {
    out << "\n  // The handlers the form names.\n";
    for (const THandler& handler : FHandlers) {
      const TSignature signature = SignatureOf(handler.EventType);
      const std::vector<std::string> names = ParameterNames(signature);
      out << "  " << signature.Result << ' ' << handler.Name << '(';
      for (std::size_t i = 0; i < signature.Params.size(); ++i) {
        out << (i ? ", " : "") << signature.Params[i];
        if (!names[i].empty()) out << ' ' << names[i];
      }
      out << ");  // " << handler.Where << "\n";
    }
  }
  out << "};\n\n";
  if (!FOptions.Namespace.empty()) out << "}  // namespace " << FOptions.Namespace << "\n\n";
  out << "#endif  // " << GuardName(name) << "\n\n";

  out << "#if defined(VX_PUBLISH_" << name << ") && !defined(VX_PUBLISHED_" << name << ")\n"
      << "#define VX_PUBLISHED_" << name << "\n"
      << "#include \"platform/core/Reflection.h\"\n\n";
  if (!FOptions.Namespace.empty()) out << "namespace " << FOptions.Namespace << " {\n\n";
  out << "VCL_PUBLISHED(" << name << ") {\n";
  for (const TField& field : FFields)
    out << "  p.Field(\"" << field.Name << "\", &" << name << "::" << field.Name << ");\n";
  for (const THandler& handler : FHandlers)
    out << "  p.Method(\"" << handler.Name << "\", &" << name << "::" << handler.Name << ");\n";
  out << "}\n\n";
  if (!FOptions.Namespace.empty()) out << "}  // namespace " << FOptions.Namespace << "\n\n";
  out << "#endif  // VX_PUBLISH_" << name << "\n";
  return out.str();
}

}  // namespace

std::string TFormFault::Text() const {
  return (File.empty() ? std::string("<form>") : File) + (Line > 0 ? ":" + std::to_string(Line) : std::string()) +
         ": " + Message;
}

EFormClassError::EFormClassError(std::vector<TFormFault> faults)
    : Exception(faults.empty() ? std::string("The form has faults") : faults.front().Text()),
      FFaults(std::move(faults)) {}

vcl::TFormObject ReadFormBytes(const std::string& bytes, const std::string& fileName) {
  try {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::span<const std::uint8_t> span(data, bytes.size());
    if (bytes.size() >= 4 && bytes.compare(0, 4, "TPF0") == 0) return vcl::ParseFormBinary(span);
    if (bytes.size() >= 2 && data[0] == 0xFF && data[1] == 0x0A)
      return vcl::ParseFormBinary(vcl::UnwrapFormResource(span).image);
    return vcl::ParseFormText(bytes);
  } catch (const vcl::EParserError& e) {
    throw EFormClassError({{fileName, e.Line(), e.Detail()}});
  } catch (const vcl::EReadError& e) {
    throw EFormClassError({{fileName, 0, e.Message()}});
  }
}

vcl::TFormObject ReadFormFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw EFormClassError({{path.string(), 0, "Is a directory"}});
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFormClassError({{path.string(), 0, "Cannot open the file"}});
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw EFormClassError({{path.string(), 0, "Cannot read the file"}});
  return ReadFormBytes(bytes, path.string());
}

std::string GenerateFormClass(const vcl::TFormObject& form, const TFormClassOptions& options) {
  return TGenerator(options).Generate(form);
}

std::string PublishingSource(const std::string& className, const std::string& header) {
  return "// Generated by formgen: the one source that publishes " + className + ".\n#define VX_PUBLISH_" +
         className + "\n#include \"" + header + "\"\n";
}

std::string GenerateFormClassFromText(const std::string& formText, const std::string& formFile,
                                      const std::string& ancestorClass) {
  TFormClassOptions options;
  options.FormFile = formFile;
  // The project file writes "-" for a form without an ancestor class.
  if (!ancestorClass.empty() && ancestorClass != "-") options.Ancestors.push_back(ancestorClass);
  return GenerateFormClass(ReadFormBytes(formText, formFile), options);
}

}  // namespace vx::formgen
