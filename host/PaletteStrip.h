#pragma once
// The component palette: a row of page tabs and, below it, a button per class
// of the page shown, with the class's glyph. A click on a tab shows its page;
// a click on a button picks a class (and a second click on it drops it); the
// next click on a designed form creates one there.
#include <string>
#include <vector>

#include "host/DesignControls.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

// The pages the palette shows: the package's own first (what the designer is
// for), then the platform's pages as the classic IDE groups its controls,
// each with the classes of its list that this program has registered; a page
// with none is left out. The lists name classes, so that a class added to
// the platform shows up once it is registered.
std::vector<vcl::TPalettePage> PalettePages(const vcl::TDesignRegistry& Registry);

class TPaletteStrip {
public:
  static constexpr int TabHeight = 16;
  // How high the parent should be for the tabs and one row of buttons.
  static constexpr int Height = TabHeight + TPaletteButton::Size + 4;

  // Puts the tabs and buttons on Parent; they are owned by Parent's owner.
  // The first page is shown.
  TPaletteStrip(vcl::TWinControl* Parent, const vcl::TDesignRegistry& Registry, vcl::HINSTANCE Package);
  TPaletteStrip(const TPaletteStrip&) = delete;
  TPaletteStrip& operator=(const TPaletteStrip&) = delete;

  // The class picked, or null.
  vcl::TClass Picked() const;
  // Picks a class (showing its page), or none.
  void Pick(vcl::TClass ComponentClass);
  void ClearPick() { Pick(nullptr); }
  // Every button, page after page.
  const std::vector<TPaletteButton*>& Buttons() const { return FButtons; }
  // The button of a class, or null when the palette has none.
  TPaletteButton* ButtonOf(vcl::TClass ComponentClass) const;

  int PageCount() const { return static_cast<int>(FTabs.size()); }
  const std::string& PageName(int Index) const { return FPages[static_cast<std::size_t>(Index)].Name; }
  int ActivePage() const { return FActivePage; }
  void SetActivePage(int Index);

private:
  void ButtonClick(vcl::TObject* Sender);
  void TabClick(vcl::TObject* Sender);

  std::vector<vcl::TPalettePage> FPages;
  std::vector<vcl::TLabel*> FTabs;
  std::vector<TPaletteButton*> FButtons;
  std::vector<int> FButtonPage;  // the page of each button
  int FActivePage = -1;
};

}  // namespace vx
