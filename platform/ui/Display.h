#pragma once
// What the application needs of a display: to hear of forms being shown,
// hidden, changed and destroyed; to wait for the next input of the person in
// front of it; to show an exception as a message box; to picture a form.
// Displays live above this library (platform/display) and register here;
// nothing in platform/ui draws or knows a windowing system.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace vcl {

class TApplication;
class TControl;
class TCustomForm;

class IDisplay {
public:
  virtual ~IDisplay() = default;

  virtual void FormShown(TCustomForm& Form) = 0;
  virtual void FormHidden(TCustomForm& Form) = 0;
  // The form is going: forget it.
  virtual void FormDestroyed(TCustomForm& Form) = 0;
  // The form gathered damage to paint (Damage.h), the first since the
  // display last took it: paint it soon.
  virtual void Invalidate(TCustomForm& Form) = 0;
  // Repaint now.
  virtual void Update(TCustomForm& Form) = 0;
  // Blocks until input has been queued through App.Input() or the
  // application was terminated, and returns true; returns false at once when
  // this display has no input to give.
  virtual bool WaitForInput(TApplication& App) = 0;
  // The application's message loop has ended; the program is about to.
  virtual void RunEnded(TApplication&) {}
  // Opens the popup menu that a right click on Control opens, at a point of
  // its form's client area, for the person to choose from (a button that
  // drops a menu down asks so); a display without a person does nothing.
  virtual void ShowPopupMenu(TControl&, TPoint) {}
  // A message box for an exception the application reports.
  virtual void ShowException(const std::string& Title, const std::string& Message) = 0;
  // Saves a picture of the form as PNG; raises when the display cannot draw.
  virtual void SaveShot(TCustomForm& Form, const std::string& FileName) = 0;
  virtual TSize ScreenSize() const = 0;
};

// No window and no input: tests and headless runs.
class TNullDisplay : public IDisplay {
public:
  void FormShown(TCustomForm&) override {}
  void FormHidden(TCustomForm&) override {}
  void FormDestroyed(TCustomForm&) override {}
  void Invalidate(TCustomForm&) override {}
  void Update(TCustomForm&) override {}
  bool WaitForInput(TApplication&) override { return false; }
  void ShowException(const std::string&, const std::string&) override {}
  void SaveShot(TCustomForm& Form, const std::string& FileName) override;
  TSize ScreenSize() const override { return {1024, 768}; }
};

// A kind of display a library offers. Interactive displays take input from a
// person (a window, a terminal); the others only picture forms (offscreen).
struct TDisplayBackend {
  std::string Name;
  bool Interactive = true;
  std::function<bool()> Available;  // e.g. whether a window server answers
  std::function<std::unique_ptr<IDisplay>()> Create;
};

// Backends register when their library loads; earlier ones are preferred.
void RegisterDisplayBackend(TDisplayBackend Backend);
std::vector<std::string> DisplayBackendNames();

// The display for a run: the backend of that name ("none" is the null
// display), or, when Name is empty, the first available one (an offscreen one
// for a scripted run) and the null display when there is none. Raises
// EInvalidOperation for an unknown or unavailable name.
std::unique_ptr<IDisplay> CreateDisplay(std::string_view Name, bool Scripted);

}  // namespace vcl
