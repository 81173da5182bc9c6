/*
 * Default behaviour of the two editor kinds. A component editor offers no verbs, so Edit runs
 * nothing until a subclass reports verbs and carries them out. A property editor reads its value
 * through the property's TPropInfo from the first selected component and shows it as text
 * (ValueText). It writes text back by converting it according to the property's kind, setting the
 * result on every selected component, and then telling the designer.
 */
#include "platform/designtime/Editors.h"

#include "platform/core/Component.h"
#include "platform/core/SysUtils.h"

namespace vcl {

VCL_PUBLISHED(TComponentEditor) {}

TComponentEditor::TComponentEditor(TComponent* AComponent, TComPtr<IFormDesigner> ADesigner)
    : FComponent(AComponent), FDesigner(std::move(ADesigner)) {}

void TComponentEditor::Edit() {
  // Asks GetVerbCount first, so with the default count of zero ExecuteVerb is never reached.
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int) {}

std::string TComponentEditor::GetVerb(int) { return {}; }

int TComponentEditor::GetVerbCount() { return 0; }

VCL_PUBLISHED(TPropertyEditor) {}

TPropertyEditor::TPropertyEditor(TComPtr<IFormDesigner> ADesigner, std::vector<TPersistent*> AComponents,
                                 const TPropInfo* AProp)
    : FDesigner(std::move(ADesigner)), FComponents(std::move(AComponents)), FProp(AProp) {}

void TPropertyEditor::Edit() {}

TPropertyAttributes TPropertyEditor::GetAttributes() { return {paMultiSelect, paRevertable}; }

namespace {

std::string ValueText(const TFormValue& value) {
  switch (value.kind) {
    case TValueKind::String:
    case TValueKind::Ident:
      return value.text;
    case TValueKind::Integer:
      return std::to_string(value.integer);
    case TValueKind::Boolean:
      return value.boolean ? "True" : "False";
    case TValueKind::Float:
      return Format("%g", {value.real});
    case TValueKind::Set: {
      std::string text = "[";
      // A size above 1 means an item already follows the bracket, so commas go only between items:
      // items A and B give "[A,B]", an empty set "[]".
      for (const std::string& item : value.set) text += (text.size() > 1 ? "," : "") + item;
      return text + "]";
    }
    default:
      return {};
  }
}

}  // namespace

std::string TPropertyEditor::GetValue() {
  TPersistent* component = GetComponent(0);
  // Object properties are told apart by their TPropInfo class, and a null object shows as empty
  // text; with no components the GetComponent call above raises EListError.
  if (const auto* objectProp = dynamic_cast<const TObjectProp*>(FProp)) {
    TPersistent* value = objectProp->GetObject(*component);
    return value ? "(" + value->ClassName() + ")" : std::string();
  }
  return ValueText(FProp->Get(*component));
}

void TPropertyEditor::SetValue(const std::string& Value) {
  TFormValue value;
  switch (FProp->Kind()) {
    case TPropKind::String:
      value = TFormValue::String(Value);
      break;
    case TPropKind::Integer:
      // The text is converted before any component is touched, so a text StrToInt refuses changes
      // nothing.
      value = TFormValue::Integer(StrToInt(Value));
      break;
    case TPropKind::Boolean:
      // Case is ignored: "true" and "FALSE" both convert.
      if (!SameText(Value, "True") && !SameText(Value, "False"))
        throw EPropertyError("'" + Value + "' is not a valid boolean value for " + GetName());
      value = TFormValue::Boolean(SameText(Value, "True"));
      break;
    case TPropKind::Enum:
      value = TFormValue::Ident(Value);
      break;
    default:
      throw EPropertyError("Property " + GetName() + " cannot be set from text");
  }
  for (TPersistent* component : FComponents) FProp->Set(*component, value);
  if (FDesigner) FDesigner->Modified();
}

void TPropertyEditor::GetValues(const std::function<void(const std::string&)>&) {}

TPersistent* TPropertyEditor::GetComponent(int Index) const {
  if (Index < 0 || Index >= PropCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FComponents[static_cast<std::size_t>(Index)];
}

}  // namespace vcl
