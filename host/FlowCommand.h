#pragma once
// vxide flow: the page flow of a wizard form, checked, and drawn as a graph.
#include <ostream>
#include <string>
#include <vector>

#include "flow/vxWizardFlow.h"
#include "host/Project.h"

namespace vx {

// A command line vxide cannot make sense of.
class ECommandLineError : public vcl::Exception {
  using Exception::Exception;
};

// Arguments: FORM [--strict] [--dot FILE] [--png FILE] [--coverage FILE...],
// FORM a form or unit name of the project or a path to a form file. Prints
// one line per finding, then a summary, then with --coverage what the
// recorded runs left out and the share they covered; returns the exit status: 1 when there is an error, or a
// warning under --strict, else 0. Raises ECommandLineError for bad arguments.
int RunFlowCommand(const TProject& Project, const std::vector<std::string>& Arguments, std::ostream& Out);

// The lines vxide flow prints for a checked flow: one per finding, a note per
// page handler, then the summary. Returns the number of errors.
std::size_t WriteFlowReport(const TWizardFlow& Flow, const std::vector<TFlowFinding>& Findings, std::ostream& Out);

}  // namespace vx
