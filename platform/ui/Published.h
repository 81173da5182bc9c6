#pragma once
// The published properties controls share, each with its platform default,
// for the VCL_PUBLISHED blocks of the control classes. A class publishes what
// the platform publishes for it, in the platform's order: TControl itself
// publishes only Left, Top, Width and Height, and each class picks the rest
// from here, so that the form writer stores no property the class does not show.
#include "platform/core/Reflection.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

namespace vcl::published {

template <class C>
TPropInfo& Action(TPublisher<C>& p) {
  return p.Reference("Action", &TControl::Action, &TControl::SetAction);
}

template <class C>
TPropInfo& Align(TPublisher<C>& p) {
  return p.Enum("Align", &TControl::Align, &TControl::SetAlign, AlignNames()).Default(alNone);
}

template <class C>
TPropInfo& Caption(TPublisher<C>& p) {
  return p.String("Caption", &TControl::Caption, &TControl::SetCaption);
}

template <class C>
TPropInfo& Text(TPublisher<C>& p) {
  return p.String("Text", &TControl::Text, &TControl::SetText);
}

// Stored when the control does not take its parent's colour and, given a
// default, when it differs from it.
template <class C>
TPropInfo& Color(TPublisher<C>& p) {
  return PublishIdentInt(p, "Color", &TControl::Color, &TControl::SetColor, ColorIdents()).Stored([](const TObject& o) {
    return !static_cast<const TControl&>(o).ParentColor();
  });
}
template <class C>
TPropInfo& Color(TPublisher<C>& p, TColor Default) {
  return Color(p).Default(IdentIntToValue(Default, ColorIdents()));
}

template <class C>
TPropInfo& ParentColor(TPublisher<C>& p, bool Default) {
  return p.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(Default);
}

template <class C>
TPropInfo& Font(TPublisher<C>& p) {
  return p.Object("Font", &TControl::Font).Stored([](const TObject& o) {
    return !static_cast<const TControl&>(o).ParentFont();
  });
}

template <class C>
TPropInfo& ParentFont(TPublisher<C>& p, bool Default = true) {
  return p.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(Default);
}

template <class C>
TPropInfo& Enabled(TPublisher<C>& p) {
  return p.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
}

template <class C>
TPropInfo& Visible(TPublisher<C>& p, bool Default = true) {
  return p.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(Default);
}

template <class C>
TPropInfo& Hint(TPublisher<C>& p) {
  return p.String("Hint", &TControl::Hint, &TControl::SetHint);
}

template <class C>
TPropInfo& ShowHint(TPublisher<C>& p) {
  return p.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored([](const TObject& o) {
    return !static_cast<const TControl&>(o).ParentShowHint();
  });
}

template <class C>
TPropInfo& ParentShowHint(TPublisher<C>& p) {
  return p.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
}

template <class C>
TPropInfo& PopupMenu(TPublisher<C>& p) {
  return p.Reference("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}

template <class C>
TPropInfo& DragMode(TPublisher<C>& p) {
  return p.Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, DragModeNames()).Default(dmManual);
}

template <class C>
TPropInfo& TabOrder(TPublisher<C>& p) {
  return p.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
}

template <class C>
TPropInfo& TabStop(TPublisher<C>& p, bool Default) {
  return p.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(Default);
}

// ---- events ----

template <class C>
TPropInfo& OnClick(TPublisher<C>& p) {
  return p.Event("OnClick", &TControl::OnClick, &TControl::SetOnClick);
}

template <class C>
TPropInfo& OnResize(TPublisher<C>& p) {
  return p.Event("OnResize", &TControl::OnResize, &TControl::SetOnResize);
}

template <class C>
void OnDrag(TPublisher<C>& p) {
  p.Event("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  p.Event("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
}

template <class C>
void OnFocus(TPublisher<C>& p) {
  p.Event("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
  p.Event("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
}

template <class C>
TPropInfo& OnKeyDown(TPublisher<C>& p) {
  return p.Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
}

}  // namespace vcl::published
