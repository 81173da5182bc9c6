#pragma once
// Components on the clipboard as form text: copied from one designed form
// and pasted into it or another (or into a text editor and back).
#include <string>
#include <vector>

#include "platform/ui/Forms.h"

namespace vx {

// The form text of the components, each with what lies on it, one object
// block after another. A component on another one copied is copied with it.
std::string ComponentsToText(vcl::TCustomForm& Form, const std::vector<vcl::TComponent*>& Components);

// Reads components copied as form text into the form, its controls onto
// Parent (a container of the form, or the form itself): each gets a name no
// component of the form has yet (after its class, as new ones are named),
// and a reference from one pasted component to another follows the copy.
// Returns the components pasted, not those on them. Raises EProjectError for
// text that is no components' form text.
std::vector<vcl::TComponent*> PasteComponents(vcl::TCustomForm& Form, vcl::TWinControl& Parent,
                                              const std::string& Text);

}  // namespace vx
