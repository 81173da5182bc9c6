#include "platform/display/X11Display.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include <poll.h>

#include "platform/core/Utf8.h"
#include "platform/display/AccessLoader.h"
#include "platform/display/Desktop.h"
#include "platform/display/Looks.h"
#include "platform/display/Offscreen.h"
#include "platform/display/TerminalPaint.h"
#include "platform/display/X11Clipboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Last: Xlib defines macros (KeyPress, None, Bool) that clash with the platform's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/display/X11SharedPicture.h"

namespace vcl {

namespace {

int ReportXError(Display* display, XErrorEvent* error) {
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::cerr << "X error: " << text << " (request " << static_cast<int>(error->request_code) << ")\n";
  return 0;
}

// A busy server may turn a connection away for a moment (its queue of
// connections is full): ask again, for a fifth of a second at most.
Display* OpenXDisplay() {
  for (int attempt = 0;; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    if (attempt == 20) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The control a person points at.
TControl* ControlUnder(TCustomForm& form, TPoint pos) { return ControlAtPoint(&form, pos); }

// What of the form the window shows: the client area and the menu bar above
// it; the window manager draws the rest of the frame.
TRect WindowInsets(const TCustomForm& form) {
  TRect in = form.BorderInsets();
  in.Top -= form.MenuBarHeight();
  return in;
}
// The part of the form the window shows, in the form's coordinates: the
// window manager draws the frame and the caption bar.
TRect ShownPart(const TCustomForm& form) {
  const TRect in = WindowInsets(form);
  return {in.Left, in.Top, form.Width() - in.Right, form.Height() - in.Bottom};
}
// The same in the picture's pixels at a scale: the window's place in the
// picture and its size.
TRect ShownArea(const TCustomForm& form, double scale) {
  TRect area = ScaleRect(ShownPart(form), scale);
  area.Right = std::max(area.Right, area.Left + 1);
  area.Bottom = std::max(area.Bottom, area.Top + 1);
  return area;
}
// A point of the window in the form's picture, in the form's coordinates.
TPoint InPicture(const TCustomForm& form, int x, int y, double scale) {
  const TRect area = ShownArea(form, scale);
  return {UnscaleCoord(x + area.Left, scale), UnscaleCoord(y + area.Top, scale)};
}
// A point of the window in the form's client area.
TPoint InClient(const TCustomForm& form, int x, int y, double scale) {
  const TPoint at = InPicture(form, x, y, scale);
  const TRect in = form.BorderInsets();
  return {at.X - in.Left, at.Y - in.Top};
}

TShiftState ShiftOf(unsigned state) {
  TShiftState shift;
  if (state & ShiftMask) shift.Include(ssShift);
  if (state & ControlMask) shift.Include(ssCtrl);
  if (state & Mod1Mask) shift.Include(ssAlt);
  return shift;
}

// The platform's key for a keysym that is not text; 0 for none.
TKeyCode KeyOf(KeySym sym) {
  switch (sym) {
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Insert: return VK_INSERT;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Page_Up: return VK_PRIOR;
    case XK_Page_Down: return VK_NEXT;
    case XK_space: return VK_SPACE;
    default: break;
  }
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<TKeyCode>(VK_F1 + (sym - XK_F1));
  return 0;
}

// The letter or digit of a keysym as a key code (for Alt and Ctrl chords); 0 for none.
TKeyCode LetterOf(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<TKeyCode>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<TKeyCode>(sym);
  if (sym >= XK_0 && sym <= XK_9) return static_cast<TKeyCode>(sym);
  return 0;
}

// The text a keysym types: Latin-1 keysyms are their code points, Unicode
// keysyms carry theirs.
std::string TextOf(KeySym sym) {
  char32_t code = 0;
  if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) code = static_cast<char32_t>(sym);
  if ((sym & 0xFF000000) == 0x01000000) code = static_cast<char32_t>(sym & 0x00FFFFFF);
  std::string text;
  if (code && code <= 0x10FFFF && !IsSurrogate(code)) AppendUtf8(text, code);
  return text;
}

struct TWindow {
  Window id = 0;
  TCustomForm* form = nullptr;
  std::unique_ptr<TX11SharedPicture> shared;  // the picture's memory, when the server shares memory
  TFramebuffer picture;  // the whole form, as painted last; the frame the window manager draws goes stale
  TDamage unput;         // rectangles of the picture the window does not show yet (exposed ones too)
  std::string title;
  bool mapped = false;
  TComponentRef pressed;  // the control the mouse went down on
  TComponentRef clicked;  // the control of the last click, and when it was
  Time clickTime = 0;
  bool menuPress = false;  // the press went down on the menu bar or an open menu
};

// A popup menu open on a control: a window of its own that holds the
// pointer and the keyboard until an item is chosen or the menu is left.
struct TOpenMenu {
  Window id = 0;
  TComponentRef control;
  TComponentRef menu;
  TFramebuffer picture;
  TComponentRef highlighted;  // the item under the mouse or chosen by the arrows
};

TPopupMenu* PopupMenuOf(TControl* control) { return FindPopupMenu(control, true); }

// Two clicks on one control within this many milliseconds make a double click.
constexpr Time kDoubleClickTime = 500;

class TX11Display final : public IDisplay {
public:
  TX11Display();
  ~TX11Display() override;

  void FormShown(TCustomForm& Form) override;
  void FormHidden(TCustomForm& Form) override;
  void FormDestroyed(TCustomForm& Form) override;
  void Invalidate(TCustomForm&) override {}  // the damage of every form is painted before waiting
  void Update(TCustomForm& Form) override;
  bool WaitForInput(TApplication& App) override;
  void ShowException(const std::string& Title, const std::string& Message) override;
  void ShowPopupMenu(TControl& Control, TPoint At) override;
  void SaveShot(TCustomForm& Form, const std::string& FileName) override {
    if (IsCellsShot(FileName)) return SaveFormAsCells(Form, FileName);
    SaveFormAsPng(Form, FileName, FScale);
  }
  TSize ScreenSize() const override;

private:
  Atom Intern(const char* name) { return XInternAtom(FDisplay, name, False); }
  TWindow& WindowOf(TCustomForm& form);
  TWindow* Find(Window id);
  void SetTitle(TWindow& w);
  void SetHints(TWindow& w);
  void SetIcon(TWindow& w);
  void Refresh(TWindow& w);
  void NewPicture(TWindow& w);
  void RefreshAll();
  // Puts the rectangles of the picture that the window does not show yet.
  void PutUnput(TWindow& w);
  void PutPixels(Window id, const TFramebuffer& picture, TPoint from, TRect area);
  void OpenMenu(TControl& control, TPopupMenu& menu, TPoint at);
  void CloseMenu();
  void HandleMenu(TApplication& app, XEvent& event);
  void Handle(TApplication& app, XEvent& event);
  void ButtonPressed(TApplication& app, TWindow& w, const XButtonEvent& event);
  void ButtonReleased(TApplication& app, TWindow& w, const XButtonEvent& event);
  void PointerMoved(TApplication& app, TWindow& w, XEvent& event);
  void KeyPressed(TApplication& app, XKeyEvent& event);
  void KeyReleased(TApplication& app, XKeyEvent& event);
  void MenuKey(TApplication& app, XKeyEvent& event);
  void PaintMenu();
  // Waits for the next event or the next timer; false when the time ran out.
  bool WaitForEvent(TApplication& app);
  // Lets the program's clock catch up with the time that passed.
  void PassTime(TApplication& app);
  // Joins the accessibility bus when the server or the session announces one.
  void StartAccessibility();
  // The light or dark scheme the environment or the desktop's settings ask for.
  void FollowDesktopScheme();
  // The XSETTINGS manager's theme name; none without a manager or the setting.
  std::optional<std::string> DesktopThemeName();
  int Scaled(int logical) const { return ScaleCoord(logical, FScale); }
  TPoint Unscaled(TPoint pixel) const { return {UnscaleCoord(pixel.X, FScale), UnscaleCoord(pixel.Y, FScale)}; }

  Display* FDisplay = nullptr;
  int FScreen = 0;
  XVisualInfo FVisual{};
  Colormap FColormap = 0;
  GC FGC = nullptr;
  Atom FProtocols = 0, FDeleteWindow = 0;
  std::map<TCustomForm*, TWindow> FWindows;
  std::optional<TOpenMenu> FMenu;
  std::chrono::steady_clock::time_point FClockSynced = std::chrono::steady_clock::now();
  bool FAltAlone = false;  // Alt went down and nothing else yet: its release selects the menu bar
  std::unique_ptr<TX11ClipboardLink> FClipboard;
  bool FSharing = false;  // the server can share memory with this program
  bool FFullRepaint = false;  // VX_FULL_REPAINT: paint and put all of every window on every pass, to compare
  std::unique_ptr<access::TAccessBridge> FAccess;  // null without an accessibility bus
  double FScale = 1;  // pixels of the screen for each of the forms' (VX_SCALE, Xft.dpi)
};

// When the program ends with the application's window still open, the X
// library may clean up before the application goes, and closing the
// connection after that fails in the shared-memory extension's hook. The
// window goes first, then: a handler registered after start-up runs before
// any library's clean-up.
void CloseTheApplicationsWindowAtExit() {
  if (Application && dynamic_cast<TX11Display*>(&Application->Display())) Application->SetDisplay(nullptr);
}

TX11Display::TX11Display() {
  static const bool closesAtExit = std::atexit(CloseTheApplicationsWindowAtExit) == 0;
  (void)closesAtExit;
  ScaleFromEnvironment();  // a bad VX_SCALE is said before anything is opened
  FDisplay = OpenXDisplay();
  if (!FDisplay) {
    const char* name = std::getenv("DISPLAY");
    throw EInvalidOperation("Cannot open the X display " + std::string(name ? name : "(DISPLAY is not set)"));
  }
  XSetErrorHandler(ReportXError);
  FScreen = DefaultScreen(FDisplay);
  const char* resources = XResourceManagerString(FDisplay);  // read as the connection opened
  FScale = ScreenScale(resources ? resources : "");
  if (!XMatchVisualInfo(FDisplay, FScreen, 24, TrueColor, &FVisual) || FVisual.red_mask != 0xFF0000 ||
      FVisual.green_mask != 0xFF00 || FVisual.blue_mask != 0xFF) {
    XCloseDisplay(FDisplay);
    throw EInvalidOperation("The X display offers no 24-bit TrueColor visual");
  }
  Window root = RootWindow(FDisplay, FScreen);
  FColormap = XCreateColormap(FDisplay, root, FVisual.visual, AllocNone);
  FProtocols = Intern("WM_PROTOCOLS");
  FDeleteWindow = Intern("WM_DELETE_WINDOW");
  FClipboard = std::make_unique<TX11ClipboardLink>(FDisplay);
  const char* full = std::getenv("VX_FULL_REPAINT");
  FFullRepaint = full && *full && std::string_view(full) != "0";
  FSharing = TX11SharedPicture::Offered(FDisplay);
  FollowDesktopScheme();
  StartAccessibility();
}

void TX11Display::FollowDesktopScheme() {
  std::optional<TColorScheme> scheme = EnvironmentScheme();
  if (!scheme)
    if (std::optional<std::string> theme = DesktopThemeName()) scheme = IsDarkThemeName(*theme) ? csDark : csLight;
  if (scheme) SetColorScheme(*scheme);
}

// The settings manager of the screen owns a selection and keeps the settings
// in a property of the owner's window: two round trips, no waiting on a service.
std::optional<std::string> TX11Display::DesktopThemeName() {
  const std::string selection = "_XSETTINGS_S" + std::to_string(FScreen);
  const Window owner = XGetSelectionOwner(FDisplay, Intern(selection.c_str()));
  const Atom property = XInternAtom(FDisplay, "_XSETTINGS_SETTINGS", True);
  if (!owner || !property) return std::nullopt;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The manager may go between the two questions: that is no error to report.
  XSync(FDisplay, False);
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool read = XGetWindowProperty(FDisplay, owner, property, 0, 1 << 16, False, property, &type, &format, &count,
                                       &after, &data) == Success;
  XSync(FDisplay, False);
  XSetErrorHandler(previous);
  std::optional<std::string> theme;
  if (read && data && format == 8) theme = XSettingsString({data, count}, "Net/ThemeName");
  if (data) XFree(data);
  return theme;
}

void TX11Display::StartAccessibility() {
  // The bus launcher leaves the bus's address on the root window.
  bool announced = false;
  if (Atom property = XInternAtom(FDisplay, "AT_SPI_BUS", True)) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(FDisplay, RootWindow(FDisplay, FScreen), property, 0, 1024, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success && data) {
      announced = count > 0;
      XFree(data);
    }
  }
  FAccess = LoadAccessBridge(announced, [this](TCustomForm& form, TPoint at) {
    auto it = FWindows.find(&form);
    if (it == FWindows.end()) return TPoint{form.Left() + at.X, form.Top() + at.Y};
    int x = 0, y = 0;
    Window child;
    const TRect in = form.BorderInsets();
    const TRect area = ShownArea(form, FScale);
    XTranslateCoordinates(FDisplay, it->second.id, RootWindow(FDisplay, FScreen), Scaled(in.Left + at.X) - area.Left,
                          Scaled(in.Top + at.Y) - area.Top, &x, &y, &child);
    return TPoint{x, y};
  });
}

TX11Display::~TX11Display() {
  FAccess.reset();
  FClipboard.reset();
  CloseMenu();
  for (auto& [form, w] : FWindows) {
    w.shared.reset();
    XDestroyWindow(FDisplay, w.id);
  }
  if (FGC) XFreeGC(FDisplay, FGC);
  XFreeColormap(FDisplay, FColormap);
  XCloseDisplay(FDisplay);
}

TSize TX11Display::ScreenSize() const {
  return {UnscaleCoord(DisplayWidth(FDisplay, FScreen), FScale), UnscaleCoord(DisplayHeight(FDisplay, FScreen), FScale)};
}

TWindow* TX11Display::Find(Window id) {
  for (auto& [form, w] : FWindows)
    if (w.id == id) return &w;
  return nullptr;
}

TWindow& TX11Display::WindowOf(TCustomForm& form) {
  auto [it, created] = FWindows.try_emplace(&form);
  TWindow& w = it->second;
  if (!created) return w;
  w.form = &form;
  w.picture.SetScale(FScale);
  const TRect area = ShownArea(form, FScale);
  XSetWindowAttributes attributes{};
  attributes.colormap = FColormap;
  attributes.border_pixel = 0;
  attributes.background_pixel = PixelOf(form.Color());
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                          KeyReleaseMask | StructureNotifyMask;
  w.id = XCreateWindow(FDisplay, RootWindow(FDisplay, FScreen), Scaled(form.Left()) + area.Left,
                       Scaled(form.Top()) + area.Top, static_cast<unsigned>(area.Width()),
                       static_cast<unsigned>(area.Height()), 0, FVisual.depth, InputOutput,
                       FVisual.visual, CWColormap | CWBorderPixel | CWBackPixel | CWEventMask, &attributes);
  if (!FGC) FGC = XCreateGC(FDisplay, w.id, 0, nullptr);
  XSetWMProtocols(FDisplay, w.id, &FDeleteWindow, 1);
  XClassHint hint{const_cast<char*>("vxwizards"), const_cast<char*>("VxWizards")};
  XSetClassHint(FDisplay, w.id, &hint);
  SetIcon(w);
  return w;
}

void TX11Display::SetTitle(TWindow& w) {
  if (w.title == w.form->Caption() && !w.title.empty()) return;
  w.title = w.form->Caption();
  auto* data = reinterpret_cast<const unsigned char*>(w.title.data());
  auto length = static_cast<int>(w.title.size());
  XChangeProperty(FDisplay, w.id, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8, PropModeReplace, data, length);
  // Old window managers read WM_NAME as STRING, which ASCII titles are.
  bool ascii = std::all_of(w.title.begin(), w.title.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  XChangeProperty(FDisplay, w.id, XA_WM_NAME, ascii ? XA_STRING : Intern("UTF8_STRING"), 8, PropModeReplace, data,
                  length);
}

// Size, place, stacking and ownership, as the form asks for them.
void TX11Display::SetHints(TWindow& w) {
  TCustomForm& form = *w.form;
  XSizeHints* size = XAllocSizeHints();
  size->flags = PPosition | USPosition;
  const TRect area = ShownArea(form, FScale);
  size->x = Scaled(form.Left()) + area.Left;
  size->y = Scaled(form.Top()) + area.Top;
  if (form.BorderStyle() != bsSizeable && form.BorderStyle() != bsSizeToolWin) {
    size->flags |= PMinSize | PMaxSize;
    size->min_width = size->max_width = area.Width();
    size->min_height = size->max_height = area.Height();
  }
  XSetWMNormalHints(FDisplay, w.id, size);
  XFree(size);
  std::vector<Atom> states;
  if (form.FormStyle() == fsStayOnTop) states.push_back(Intern("_NET_WM_STATE_ABOVE"));
  if (form.FormState().Contains(fsModal)) states.push_back(Intern("_NET_WM_STATE_MODAL"));
  XChangeProperty(FDisplay, w.id, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  // A form shown over another belongs to it: the window manager keeps it above its owner.
  TCustomForm* owner = Screen->ActiveForm();
  if (!owner || owner == &form) owner = Application ? Application->MainForm() : nullptr;
  if (owner && owner != &form && FWindows.contains(owner))
    XSetTransientForHint(FDisplay, w.id, FWindows.at(owner).id);
}

void TX11Display::SetIcon(TWindow& w) {
  TIcon* icon = w.form->Icon();
  if (icon->Empty()) return;
  const TIconImage& image = icon->Image();
  // _NET_WM_ICON: width, height, then ARGB pixels, each in a long.
  std::vector<unsigned long> data{TIconImage::Size, TIconImage::Size};
  for (int y = 0; y < TIconImage::Size; ++y)
    for (int x = 0; x < TIconImage::Size; ++x)
      data.push_back(image.IsTransparent(x, y) ? 0 : 0xFF000000 | PixelOf(image.Color(x, y)));
  XChangeProperty(FDisplay, w.id, Intern("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void TX11Display::FormShown(TCustomForm& Form) {
  TWindow& w = WindowOf(Form);
  SetTitle(w);
  SetHints(w);
  XMapRaised(FDisplay, w.id);
  w.mapped = true;
  XFlush(FDisplay);
  if (FAccess) FAccess->FormShown(Form);
}

void TX11Display::FormHidden(TCustomForm& Form) {
  auto it = FWindows.find(&Form);
  if (it == FWindows.end()) return;
  XUnmapWindow(FDisplay, it->second.id);
  it->second.mapped = false;
  XFlush(FDisplay);
  if (FAccess) FAccess->FormHidden(Form);
}

void TX11Display::FormDestroyed(TCustomForm& Form) {
  if (FAccess) FAccess->FormDestroyed(Form);
  auto it = FWindows.find(&Form);
  if (it == FWindows.end()) return;
  XDestroyWindow(FDisplay, it->second.id);
  FWindows.erase(it);
  XFlush(FDisplay);
}

void TX11Display::Update(TCustomForm& Form) {
  auto it = FWindows.find(&Form);
  if (it == FWindows.end() || !it->second.mapped) return;
  Refresh(it->second);
  XFlush(FDisplay);
}

void TX11Display::PutPixels(Window id, const TFramebuffer& picture, TPoint from, TRect area) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  XImage* image = XCreateImage(FDisplay, FVisual.visual, static_cast<unsigned>(FVisual.depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<TPixel*>(picture.Pixels().data())),
                               static_cast<unsigned>(picture.Width()), static_cast<unsigned>(picture.Height()), 32,
                               picture.Width() * 4);
  if (!image) return;
  image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  XPutImage(FDisplay, id, FGC, image, area.Left + from.X, area.Top + from.Y, area.Left, area.Top,
            static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
  image->data = nullptr;  // the picture owns the pixels
  XDestroyImage(image);
}

void TX11Display::PutUnput(TWindow& w) {
  // Up to this many pixels (a button, an edit box) go through the connection:
  // the server has them once it reads the request, so painting there again
  // right after (a button enabled once the page is entered) never waits for it.
  constexpr long kPassedPixels = 8192;
  const TRect shown = Intersect(ShownArea(*w.form, FScale), w.picture.Rect());
  const TPoint in{shown.Left, shown.Top};
  for (const TRect& r : w.unput.Take()) {
    const TRect a = IntersectRect(r, shown);
    if (IsEmptyRect(a)) continue;
    const TRect at = OffsetRect(a, -in.X, -in.Y);
    if (w.shared && long{a.Width()} * a.Height() > kPassedPixels)
      w.shared->Put(w.id, FGC, a, {static_cast<short>(at.Left), static_cast<short>(at.Top)});
    else
      PutPixels(w.id, w.picture, in, at);
  }
}

// Paints what the form marked as damaged and puts it, with what was exposed.
void TX11Display::Refresh(TWindow& w) {
  TCustomForm& form = *w.form;
  SetTitle(w);
  const bool resized = w.picture.Width() != Scaled(form.Width()) || w.picture.Height() != Scaled(form.Height());
  if (resized) {
    NewPicture(w);
    const TRect area = ShownArea(form, FScale);
    XResizeWindow(FDisplay, w.id, static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
  }
  if (form.Damaged()) {
    TRepaint how{ShownPart(form), [&w](const TRect& area) {
                   if (w.shared) w.shared->BeforePainting(area);
                 }};
    for (const TRect& r : RepaintForm(form, w.picture, how)) w.unput.Add(r);
  }
  PutUnput(w);
}

// A picture of the form's size, in memory shared with the server when it
// offers that, painted whole next.
void TX11Display::NewPicture(TWindow& w) {
  const int width = Scaled(w.form->Width()), height = Scaled(w.form->Height());
  w.picture = TFramebuffer();
  w.shared = FSharing ? TX11SharedPicture::Make(FDisplay, FVisual, width, height) : nullptr;
  if (w.shared)
    w.picture = TFramebuffer::Over(w.shared->Memory(), width, height);
  else
    w.picture.Resize(width, height);
  w.picture.SetScale(FScale);
  w.form->AddDamage({0, 0, w.form->Width(), w.form->Height()});
}

void TX11Display::RefreshAll() {
  for (auto& [form, w] : FWindows)
    if (w.mapped) Refresh(w);
}

bool TX11Display::WaitForInput(TApplication& App) {
  while (!App.Terminated() && !App.MessagePending()) {
    RefreshAll();
    if (FAccess) FAccess->Sync();
    bool shown = false;
    for (auto& [form, w] : FWindows) shown = shown || w.mapped;
    if (!shown && !XPending(FDisplay)) return false;
    if (WaitForEvent(App)) {
      XEvent event;
      XNextEvent(FDisplay, &event);
      Handle(App, event);
    }
    PassTime(App);
  }
  return true;
}

// Each read of the connection and each wait is a call to the system that
// costs more than handling a key: events already read are taken first, the
// connection is read once more before waiting (a reply may have brought
// events along), and once after.
bool TX11Display::WaitForEvent(TApplication& app) {
  if (XEventsQueued(FDisplay, QueuedAlready) > 0) return true;
  if (XEventsQueued(FDisplay, QueuedAfterFlush) > 0) return true;
  std::int64_t timeout = app.NextTimerIn();
  if (timeout >= 0) {
    // The part of the wait the clock has not been told of yet counts.
    auto owed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FClockSynced);
    timeout = std::max<std::int64_t>(timeout - owed.count(), 0);
  }
  std::vector<pollfd> fds{{ConnectionNumber(FDisplay), POLLIN, 0}};
  int wait = static_cast<int>(std::min<std::int64_t>(timeout, 1 << 30));
  if (FAccess) FAccess->Prepare(fds, wait);
  int ready = ::poll(fds.data(), fds.size(), wait);
  // The bus's questions are answered while the person is awaited.
  if (FAccess) FAccess->Dispatch(fds);
  return ready > 0 && fds[0].revents && XEventsQueued(FDisplay, QueuedAfterReading) > 0;
}

void TX11Display::PassTime(TApplication& app) {
  auto now = std::chrono::steady_clock::now();
  auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - FClockSynced);
  if (passed.count() <= 0) return;
  FClockSynced += passed;
  app.PassTime(passed.count());
}

void TX11Display::Handle(TApplication& app, XEvent& event) {
  if (FClipboard->Handle(event)) return;
  // As the display once did: everything painted and put again after every event.
  if (FFullRepaint)
    for (auto& [form, w] : FWindows) form->AddDamage({0, 0, form->Width(), form->Height()});
  if (FMenu && event.xany.window == FMenu->id) return HandleMenu(app, event);
  TWindow* w = Find(event.xany.window);
  if (!w) return;
  switch (event.type) {
    case Expose: {
      // Put before the next wait, with the damage; the picture holds it.
      const XExposeEvent& e = event.xexpose;
      const TRect area = ShownArea(*w->form, FScale);
      w->unput.Add(Bounds(e.x + area.Left, e.y + area.Top, e.width, e.height));
      break;
    }
    case ButtonPress: ButtonPressed(app, *w, event.xbutton); break;
    case ButtonRelease: ButtonReleased(app, *w, event.xbutton); break;
    case MotionNotify: PointerMoved(app, *w, event); break;
    case KeyPress: KeyPressed(app, event.xkey); break;
    case KeyRelease: KeyReleased(app, event.xkey); break;
    case ClientMessage:
      if (event.xclient.message_type == FProtocols && static_cast<Atom>(event.xclient.data.l[0]) == FDeleteWindow)
        app.Input().CloseWindow(w->form);
      break;
    default: break;
  }
}

void TX11Display::ButtonPressed(TApplication& app, TWindow& w, const XButtonEvent& event) {
  FAltAlone = false;
  // The menu bar and the menus open below it come first: a press elsewhere
  // while a menu is open only closes it.
  TMenuHit hit = MenuBarHitTest(*w.form, InPicture(*w.form, event.x, event.y, FScale));
  TMainMenu* bar = w.form->Menu();
  w.menuPress = hit.Inside || (bar && bar->Open());
  if (w.menuPress) {
    if (event.button != Button1) return;
    // A title opens on the press, an item is chosen on the release.
    if (!hit.Inside)
      app.Input().CloseMenus(w.form);
    else if (hit.Item && !hit.Item->Parent()->Parent())
      app.Input().MenuClick(const_cast<TMenuItem*>(hit.Item));
    return;
  }
  TPoint at = InClient(*w.form, event.x, event.y, FScale);
  TControl* control = ControlUnder(*w.form, at);
  if (event.button == Button3 && control->Showing() && control->EnabledInForm())
    if (TPopupMenu* menu = PopupMenuOf(control)) return OpenMenu(*control, *menu, {event.x_root, event.y_root});
  TMouseButton button = event.button == Button1 ? mbLeft : event.button == Button2 ? mbMiddle : mbRight;
  if (event.button <= Button3) app.Input().MouseDown(w.form, at, button, ShiftOf(event.state));
  if (event.button != Button1) return;
  w.pressed = TComponentRef(control);
  // A button looks pressed while the mouse is down on it.
  if (dynamic_cast<TButton*>(control) && control->EnabledInForm()) control->SetControlState(csLButtonDown, true);
}

void TX11Display::PointerMoved(TApplication& app, TWindow& w, XEvent& event) {
  // Only where the mouse is now matters: moves queued right behind this one replace it.
  XEvent next;
  while (XEventsQueued(FDisplay, QueuedAlready) > 0) {
    XPeekEvent(FDisplay, &next);
    if (next.type != MotionNotify || next.xany.window != w.id) break;
    XNextEvent(FDisplay, &event);
  }
  const XMotionEvent& motion = event.xmotion;
  if (TMainMenu* bar = w.form->Menu(); bar && bar->InUse()) {
    TMenuHit hit = MenuBarHitTest(*w.form, InPicture(*w.form, motion.x, motion.y, FScale));
    if (hit.Item) app.Input().MenuHover(const_cast<TMenuItem*>(hit.Item));
    if (bar->Open() && !w.pressed.Get()) return;
  }
  if (w.menuPress) return;
  app.Input().MouseMove(w.form, InClient(*w.form, motion.x, motion.y, FScale), ShiftOf(motion.state));
}

void TX11Display::ButtonReleased(TApplication& app, TWindow& w, const XButtonEvent& event) {
  if (std::exchange(w.menuPress, false) || (w.form->Menu() && w.form->Menu()->Open())) {
    TMenuHit hit = MenuBarHitTest(*w.form, InPicture(*w.form, event.x, event.y, FScale));
    // A release on an item of an open menu chooses it (a drag from the title works too).
    if (event.button == Button1 && hit.Item && hit.Item->Parent()->Parent())
      app.Input().MenuClick(const_cast<TMenuItem*>(hit.Item));
    return;
  }
  TPoint at = InClient(*w.form, event.x, event.y, FScale);
  TMouseButton button = event.button == Button1 ? mbLeft : event.button == Button2 ? mbMiddle : mbRight;
  if (event.button <= Button3) app.Input().MouseUp(w.form, at, button, ShiftOf(event.state));
  if (event.button != Button1) return;
  auto* pressed = static_cast<TControl*>(w.pressed.Get());
  w.pressed = TComponentRef();
  if (!pressed) return;
  pressed->SetControlState(csLButtonDown, false);
  // A click is a press and a release on the same control.
  if (ControlUnder(*w.form, at) != pressed) return;
  app.Input().ClickAt(w.form, at);
  if (w.clicked.Get() == pressed && event.time - w.clickTime < kDoubleClickTime) {
    app.Input().DoubleClickAt(w.form, at);
    w.clicked = TComponentRef();
    return;
  }
  w.clicked = TComponentRef(pressed);
  w.clickTime = event.time;
}

void TX11Display::KeyPressed(TApplication& app, XKeyEvent& event) {
  char buffer[16];
  KeySym sym = NoSymbol;
  XLookupString(&event, buffer, sizeof buffer, &sym, nullptr);
  // Alt pressed and released alone selects the menu bar; with another key it is a modifier.
  const bool alt = sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L || sym == XK_Meta_R;
  FAltAlone = alt;
  if (alt) return;
  TShiftState shift = ShiftOf(event.state);
  if (sym == XK_ISO_Left_Tab) shift.Include(ssShift);
  if (TKeyCode key = KeyOf(sym)) return app.Input().PressKey(key, shift);
  if (shift.Contains(ssAlt) || shift.Contains(ssCtrl)) {
    if (TKeyCode key = LetterOf(sym)) app.Input().PressKey(key, shift);
    return;
  }
  std::string text = TextOf(sym);
  if (!text.empty()) app.Input().TypeText(text);
}

void TX11Display::KeyReleased(TApplication& app, XKeyEvent& event) {
  KeySym sym = XLookupKeysym(&event, 0);
  const bool alt = sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L || sym == XK_Meta_R;
  if (alt && std::exchange(FAltAlone, false)) app.Input().PressKey(VK_MENU, {});
}

void TX11Display::OpenMenu(TControl& control, TPopupMenu& menu, TPoint at) {
  CloseMenu();
  const TSize size = PopupMenuSize(*menu.Items());
  TOpenMenu open{0, TComponentRef(&control), TComponentRef(&menu), TFramebuffer(Scaled(size.cx), Scaled(size.cy)),
                 TComponentRef()};
  open.picture.SetScale(FScale);
  TPainter painter(open.picture);
  PaintPopupMenu(painter, *menu.Items(), {0, 0});
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.colormap = FColormap;
  attributes.border_pixel = 0;
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
  open.id = XCreateWindow(FDisplay, RootWindow(FDisplay, FScreen), at.X, at.Y,
                          static_cast<unsigned>(std::max(open.picture.Width(), 1)),
                          static_cast<unsigned>(std::max(open.picture.Height(), 1)), 0, FVisual.depth, InputOutput,
                          FVisual.visual,
                          CWOverrideRedirect | CWColormap | CWBorderPixel | CWEventMask, &attributes);
  XMapRaised(FDisplay, open.id);
  XSync(FDisplay, False);
  XGrabPointer(FDisplay, open.id, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
               GrabModeAsync, 0, 0, CurrentTime);
  XGrabKeyboard(FDisplay, open.id, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  FMenu = std::move(open);
}

void TX11Display::ShowPopupMenu(TControl& Control, TPoint At) {
  auto window = FWindows.find(GetParentForm(&Control));
  TPopupMenu* menu = PopupMenuOf(&Control);
  if (window == FWindows.end() || !menu) return;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(FDisplay, window->second.id, RootWindow(FDisplay, FScreen), Scaled(At.X), Scaled(At.Y), &x, &y,
                        &child);
  OpenMenu(Control, *menu, {x, y});
}

void TX11Display::CloseMenu() {
  if (!FMenu) return;
  XUngrabPointer(FDisplay, CurrentTime);
  XUngrabKeyboard(FDisplay, CurrentTime);
  XDestroyWindow(FDisplay, FMenu->id);
  FMenu.reset();
}

void TX11Display::PaintMenu() {
  auto* menu = static_cast<TPopupMenu*>(FMenu->menu.Get());
  if (!menu) return;
  TPainter painter(FMenu->picture);
  PaintPopupMenu(painter, *menu->Items(), {0, 0}, static_cast<TMenuItem*>(FMenu->highlighted.Get()));
  PutPixels(FMenu->id, FMenu->picture, {}, FMenu->picture.Rect());
}

// The keys of a popup menu: arrows move, Enter chooses, a letter chooses by
// accelerator, Escape leaves.
void TX11Display::MenuKey(TApplication& app, XKeyEvent& event) {
  auto* menu = static_cast<TPopupMenu*>(FMenu->menu.Get());
  auto* control = static_cast<TControl*>(FMenu->control.Get());
  char buffer[16];
  KeySym sym = NoSymbol;
  XLookupString(&event, buffer, sizeof buffer, &sym, nullptr);
  if (sym == XK_Escape || !menu || !control) return CloseMenu();
  TMenuItem& items = *menu->Items();
  auto* highlighted = static_cast<TMenuItem*>(FMenu->highlighted.Get());
  int index = highlighted ? items.IndexOf(highlighted) : -1;
  TKeyCode key = KeyOf(sym);
  if (key == VK_UP || key == VK_DOWN) {
    index = NextMenuItem(items, index, key == VK_DOWN ? 1 : -1);
    FMenu->highlighted = TComponentRef(index >= 0 ? items.Items(index) : nullptr);
    return PaintMenu();
  }
  TMenuItem* chosen = nullptr;
  if (key == VK_RETURN || key == VK_SPACE)
    chosen = highlighted;
  else if (TKeyCode letter = LetterOf(sym); letter && MenuAccelerator(items, letter) >= 0)
    chosen = items.Items(MenuAccelerator(items, letter));
  if (!chosen || !chosen->Enabled()) return;
  app.Input().ChooseMenuItem(control, chosen->Caption());
  CloseMenu();
}

// A release on an item chooses it; a press outside the menu or Escape leaves it.
void TX11Display::HandleMenu(TApplication& app, XEvent& event) {
  auto* menu = static_cast<TPopupMenu*>(FMenu->menu.Get());
  auto* control = static_cast<TControl*>(FMenu->control.Get());
  const TPoint pixel{event.xbutton.x, event.xbutton.y};
  const TPoint at = Unscaled(pixel);
  switch (event.type) {
    case Expose: PutPixels(FMenu->id, FMenu->picture, {}, FMenu->picture.Rect()); break;
    case MotionNotify: {
      for (XEvent next; XEventsQueued(FDisplay, QueuedAlready) > 0;) {
        XPeekEvent(FDisplay, &next);
        if (next.type != MotionNotify || next.xany.window != FMenu->id) break;
        XNextEvent(FDisplay, &event);
      }
      const TPoint pos = Unscaled({event.xmotion.x, event.xmotion.y});
      const TMenuItem* item = menu ? PopupMenuItemAt(*menu->Items(), pos) : nullptr;
      if (item != FMenu->highlighted.Get()) {
        FMenu->highlighted = TComponentRef(const_cast<TMenuItem*>(item));
        PaintMenu();
      }
      break;
    }
    case ButtonPress:
      if (!menu || !FMenu->picture.Rect().Contains(pixel)) CloseMenu();
      break;
    case ButtonRelease: {
      const TMenuItem* item = menu ? PopupMenuItemAt(*menu->Items(), at) : nullptr;
      if (!item || !item->Enabled()) break;
      if (control) app.Input().ChooseMenuItem(control, item->Caption());
      CloseMenu();
      break;
    }
    case KeyPress: MenuKey(app, event.xkey); break;
    default: break;
  }
}

// The message box of an exception: a small dialog of the platform's own controls.
void TX11Display::ShowException(const std::string& Title, const std::string& Message) {
  std::unique_ptr<TForm> box(new TForm(nullptr));
  box->SetBorderStyle(bsDialog);
  box->SetCaption(Title.empty() ? "Error" : Title);
  box->SetColor(clBtnFace);
  box->Font()->SetName("Tahoma");
  box->SetPosition(poScreenCenter);
  auto* text = new TLabel(box.get());
  text->SetParent(box.get());
  text->SetWordWrap(true);
  text->SetAutoSize(false);
  text->SetCaption(Message);
  TFontFace* face = FaceFor(*text->Font());
  int lines = face ? static_cast<int>(TPainter::WrapLines(Message, face, 300, true).size()) : 3;
  int height = lines * (face ? face->LineHeight() : 13);
  text->SetBounds(16, 16, 300, height);
  auto* ok = new TButton(box.get());
  ok->SetParent(box.get());
  ok->SetCaption("OK");
  ok->SetDefault(true);
  ok->SetCancel(true);
  ok->SetModalResult(mrOk);
  ok->SetBounds(130, 28 + height, 75, 23);
  box->SetClientWidth(332);
  box->SetClientHeight(64 + height);
  box->ShowModal();
}

}  // namespace

bool X11DisplayAvailable() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* display = OpenXDisplay();
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

std::unique_ptr<IDisplay> CreateX11Display() { return std::make_unique<TX11Display>(); }

}  // namespace vcl
