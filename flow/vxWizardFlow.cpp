/*
 * Reads a wizard form's description in binary, resource-wrapped or text form, lays an inherited
 * form over the base wizard form, and turns the result into a page graph. TFlowReader builds the
 * TWizardFlow: its pages, their NextPage and BackPage links resolved to page indices, and the
 * Pages list. TFlowChecker runs a fixed series of checks, and CheckWizardFlow puts their errors
 * ahead of the warnings. The same flow feeds the DOT output, the commit and skip notes, and
 * coverage. AddFlowCoverage fills a TFlowCoverage from run logs, and WizardFlowToDot and
 * FlowCoverageLines report it. Page indices in links, list entries and coverage vectors are
 * positions in flow.Pages, so a coverage must come from the flow it is used with.
 */
#include "flow/vxWizardFlow.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"

namespace vx {

using vcl::TFormObject;
using vcl::TFormProperty;
using vcl::TFormValue;
using vcl::TValueKind;

namespace {

// Besides naming the class, this is the key BaseWizardForm uses to find the base form's resource.
constexpr const char* BaseWizardClass = "TvxWizard";
// A registered class counts as a page class when this class is it or one of its ancestors.
constexpr const char* PageBaseClass = "TvxCustomWizardPage";

// ---- the description ----------------------------------------------------------

const TFormProperty* FindProperty(const TFormObject& object, std::string_view name) {
  // Names are compared without case, and the first match wins when a property appears twice.
  for (const TFormProperty& property : object.properties)
    if (vcl::SameText(property.name, name)) return &property;
  return nullptr;
}

// Only direct children are searched, so Place and Pages count only when they sit directly on the
// form.
const TFormObject* FindChild(const TFormObject& object, std::string_view name) {
  for (const TFormObject& child : object.children)
    if (vcl::SameText(child.name, name)) return &child;
  return nullptr;
}

// The text of an identifier or string property; empty for nil or none.
std::string TextValue(const TFormObject& object, std::string_view property) {
  const TFormProperty* found = FindProperty(object, property);
  // Integers, booleans, lists and every other kind also yield empty, which Resolve treats as no
  // link at all.
  if (!found || (found->value.kind != TValueKind::Ident && found->value.kind != TValueKind::String)) return {};
  return found->value.text;
}

bool BooleanValue(const TFormObject& object, std::string_view property) {
  const TFormProperty* found = FindProperty(object, property);
  // An absent or non-boolean property reads as false.
  return found && found->value.kind == TValueKind::Boolean && found->value.boolean;
}

// Lays an inherited description over its ancestor's: its properties replace
// the ancestor's of the same name, an `inherited` child is laid over the
// ancestor's child of that name, and every other child is added. An
// inherited child the ancestor lacks is taken as it stands.
void Overlay(TFormObject& into, const TFormObject& derived) {
  // The name and class come from the derived form, so the merged form is named like the inheriting
  // one.
  into.name = derived.name;
  into.className = derived.className;
  for (const TFormProperty& property : derived.properties) {
    // A replaced property keeps the ancestor's position; a new one is appended at the end.
    auto same = std::ranges::find_if(into.properties, [&](const TFormProperty& p) { return vcl::SameText(p.name, property.name); });
    if (same != into.properties.end())
      *same = property;
    else
      into.properties.push_back(property);
  }
  // Children are indexed by position rather than by pointer, because push_back below may
  // reallocate the vector. Names are upper-cased, and emplace keeps the first child of a
  // duplicated name.
  std::unordered_map<std::string, std::size_t> ancestorChildren;
  for (std::size_t i = 0; i < into.children.size(); ++i)
    if (!into.children[i].name.empty()) ancestorChildren.emplace(vcl::UpperCase(into.children[i].name), i);
  for (const TFormObject& child : derived.children) {
    // Only an inherited child is matched. An object child that has an ancestor child's name is
    // appended beside it, and CheckNames later reports the pair.
    auto ancestor = child.kind == vcl::TObjectKind::Inherited ? ancestorChildren.find(vcl::UpperCase(child.name))
                                                               : ancestorChildren.end();
    if (ancestor != ancestorChildren.end())
      Overlay(into.children[ancestor->second], child);
    else
      into.children.push_back(child);
  }
}

bool IsEventName(std::string_view property) {
  std::size_t dot = property.rfind('.');
  std::string_view last = dot == std::string_view::npos ? property : property.substr(dot + 1);
  // Only the part after the last dot counts. OnNext is an event name, while Online (lower-case l)
  // and a bare On are not.
  return last.size() > 2 && last.starts_with("On") && last[2] >= 'A' && last[2] <= 'Z';
}

// Component, event and handler of every event binding in the description;
// the root goes by no name, since a form written out in full renames it.
using TBinding = std::tuple<std::string, std::string, std::string>;

void CollectBindings(const TFormObject& object, const std::string& component, std::vector<TBinding>& into) {
  for (const TFormProperty& property : object.properties)
    if (property.value.kind == TValueKind::Ident && IsEventName(property.name))
      into.emplace_back(component, vcl::UpperCase(property.name), property.value.text);
  // A child is keyed by its own upper-cased name only, not by a path, so the bindings of nested
  // components line up with the base form's.
  for (const TFormObject& child : object.children) CollectBindings(child, vcl::UpperCase(child.name), into);
}

// The handlers the form binds beyond those the base form binds itself (the
// wizard's own button and show handlers), each once, in description order.
std::vector<std::string> OwnHandlers(const TFormObject& form, const TFormObject& base) {
  std::vector<TBinding> baseBindings, formBindings;
  // A form binding equal to a base binding in component, event and handler is inherited. Rebinding
  // BNext.OnClick to another handler, for instance, makes that handler the form's own.
  CollectBindings(base, "", baseBindings);
  CollectBindings(form, "", formBindings);
  std::set<TBinding> inherited(baseBindings.begin(), baseBindings.end());
  std::set<std::string> seen;
  std::vector<std::string> handlers;
  for (const TBinding& binding : formBindings) {
    const std::string& handler = std::get<2>(binding);
    // The seen-set is upper-cased, so a handler bound to several events is listed once, in the
    // spelling of its first binding.
    if (!inherited.contains(binding) && seen.insert(vcl::UpperCase(handler)).second) handlers.push_back(handler);
  }
  return handlers;
}

// A page is a component of a page class: one the run time declares, or a
// registered class derived from it. A component of a class that is not
// compiled in counts as a page when it sits on Place, where pages go.
bool IsPageClass(const std::string& className, bool onPlace) {
  // The two run-time page classes are recognised by name without a class lookup.
  if (vcl::SameText(className, "TvxWizardPage") || vcl::SameText(className, PageBaseClass)) return true;
  vcl::TClass registered = vcl::GetClass(className);
  // An unregistered class gives no ancestry to test, so the only thing that decides is where it
  // sits.
  if (!registered) return onPlace;
  for (vcl::TClass c = registered; c; c = c->parent)
    if (vcl::SameText(c->name, PageBaseClass)) return true;
  return false;
}

// ---- building the graph ----------------------------------------------------------

class TFlowReader {
public:
  // All components are indexed before the list and the links are resolved, so a link may name a
  // page declared later in the form.
  TWizardFlow Read(const TFormObject& form) {
    FFlow.FormName = form.name;
    FFlow.ClassName = form.className;
    const TFormObject* place = FindChild(form, "Place");
    const TFormObject* pages = FindChild(form, "Pages");
    // When both children are missing, the message names Place.
    if (!place || !pages)
      throw EWizardFlowError("The form " + form.name + " is no wizard form: it has no " + (place ? "Pages" : "Place"));
    // The form's own name goes in as a non-page, so a link naming the form resolves to NotAPage,
    // and a page with the form's name is marked NameTaken.
    FComponents.emplace(vcl::UpperCase(form.name), -1);
    AddComponents(form, place, -1);
    ReadList(*pages);
    for (TFlowPage& page : FFlow.Pages) {
      page.Next = Resolve(page.Next.Name);
      page.Back = Resolve(page.Back.Name);
    }
    return std::move(FFlow);
  }

private:
  // insidePage: the nearest page the children are placed inside, or -1.
  void AddComponents(const TFormObject& object, const TFormObject* place, int insidePage) {
    for (const TFormObject& child : object.children) {
      // onPlace holds only for direct children of Place; a page nested deeper is not on Place.
      const bool onPlace = &object == place;
      int page = -1;
      if (!child.name.empty()) {
        // An unnamed child is neither a page nor a component, though its children are still
        // walked, with insidePage passed on unchanged.
        page = IsPageClass(child.className, onPlace) ? AddPage(child, object.name, onPlace, insidePage) : -1;
        // The first component of a name keeps the map entry, so links to that name resolve to it.
        // Only a later duplicate that is a page gets NameTaken.
        if (!FComponents.emplace(vcl::UpperCase(child.name), page).second && page >= 0)
          FFlow.Pages[page].NameTaken = true;
        FFlow.Components.push_back({child.name, child.className, object.name});
      }
      // Everything below a page counts as inside that page; below anything else, the enclosing
      // page is passed on.
      AddComponents(child, place, page >= 0 ? page : insidePage);
    }
  }

  int AddPage(const TFormObject& object, const std::string& parent, bool onPlace, int insidePage) {
    TFlowPage page;
    page.Name = object.name;
    page.Title = TextValue(object, "Title");
    page.Next.Name = TextValue(object, "NextPage");
    page.Back.Name = TextValue(object, "BackPage");
    page.Parent = parent;
    page.OnPlace = onPlace;
    page.InsidePage = insidePage;
    // The handlers are recorded in this fixed order, OnNext before OnEnter, which is also the
    // order the DOT label lists them in.
    for (const char* event : {"OnNext", "OnEnter"})
      if (std::string handler = TextValue(object, event); !handler.empty()) page.Handlers.push_back({event, handler});
    page.Commit = BooleanValue(object, "Commit");
    page.Skip = BooleanValue(object, "Skip");
    page.OnSkip = TextValue(object, "OnSkip");
    FFlow.Pages.push_back(std::move(page));
    // The index returned is the page's position in FFlow.Pages, which FComponents and every
    // resolved link use.
    return static_cast<int>(FFlow.Pages.size()) - 1;
  }

  void ReadList(const TFormObject& pages) {
    const TFormProperty* strings = FindProperty(pages, "Components.Strings");
    // A Pages list without the property gives an empty List, and CheckReachability then has no
    // start page.
    if (!strings) return;
    if (strings->value.kind != TValueKind::List)
      throw EWizardFlowError("Components.Strings of " + pages.name + " is not a list of page names");
    for (const TFormValue& entry : strings->value.list) {
      TFlowLink link = Resolve(entry.text);
      if (link.Target == TFlowTarget::Page) FFlow.Pages[link.Page].Listed = true;
      FFlow.List.push_back(std::move(link));
    }
  }

  TFlowLink Resolve(const std::string& name) const {
    TFlowLink link{name};
    // An empty name means no link and is not looked up.
    if (name.empty()) return link;
    // The lookup is by upper-cased name, matching the keys AddComponents stored.
    auto found = FComponents.find(vcl::UpperCase(name));
    if (found == FComponents.end())
      link.Target = TFlowTarget::Missing;
    else if (found->second < 0)
      link.Target = TFlowTarget::NotAPage;
    else
      link = {name, TFlowTarget::Page, found->second};
    return link;
  }

  TWizardFlow FFlow;
  std::unordered_map<std::string, int> FComponents;  // upper-case name: page index, or -1
};

// ---- the checks -------------------------------------------------------------------

class TFlowChecker {
public:
  explicit TFlowChecker(const TWizardFlow& flow) : FFlow(flow) {
    // The note is appended to every warning but to no error.
    FHandlerNote = flow.Handlers.empty()
                       ? "; no handler of the form can change links"
                       : "; the form's handlers (" + Join(flow.Handlers) + ") may change links at run time";
  }

  std::vector<TFlowFinding> Run() {
    // Findings are recorded in the order of these checks, and CheckWizardFlow's stable partition
    // keeps that order within each severity.
    CheckNames();
    CheckListEntries();
    CheckRepeatedEntries();
    CheckLinks();
    CheckNestedPages();
    CheckUnlistedPages();
    CheckReachability();
    CheckCycles();
    CheckBackPages();
    CheckCutOffBackPages();
    return std::move(FFindings);
  }

private:
  static std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
  }

  static std::string Describe(const TFlowLink& link) {
    return link.Target == TFlowTarget::Missing ? link.Name + ", which is no component of the form"
                                               : link.Name + ", which is not a page";
  }

  const std::string& Name(int page) const { return FFlow.Pages[page].Name; }

  void Error(TFlowFindingKind kind, std::vector<std::string> pages, std::string message) {
    FFindings.push_back({TFlowSeverity::Error, kind, std::move(pages), std::move(message)});
  }
  void Warning(TFlowFindingKind kind, std::vector<std::string> pages, std::string message) {
    FFindings.push_back({TFlowSeverity::Warning, kind, std::move(pages), std::move(message) + FHandlerNote});
  }

  // Names are one per form, without regard to case: the form reader refuses
  // a second component of a name (a page named as a base form's button too).
  void CheckNames() {
    std::unordered_map<std::string, std::size_t> first;
    // Every name after its first occurrence is reported against that first one, so three
    // components of one name give two errors.
    for (std::size_t i = 0; i < FFlow.Components.size(); ++i) {
      const TFlowComponent& component = FFlow.Components[i];
      auto [found, added] = first.emplace(vcl::UpperCase(component.Name), i);
      if (added) continue;
      const TFlowComponent& earlier = FFlow.Components[found->second];
      Error(TFlowFindingKind::SameName, {earlier.Name, component.Name},
            earlier.Name + " (" + earlier.ClassName + " on " + earlier.Parent + ") and " + component.Name + " (" +
                component.ClassName + " on " + component.Parent +
                ") have the same name, so the form cannot be read");
    }
  }

  void CheckListEntries() {
    for (std::size_t i = 0; i < FFlow.List.size(); ++i)
      if (const TFlowLink& entry = FFlow.List[i]; entry.Target != TFlowTarget::Page)
        Error(TFlowFindingKind::EntryNamesNoPage, {},
              "entry " + std::to_string(i) + " of Pages names " + (entry.Name.empty() ? "nothing" : Describe(entry)));
  }

  void CheckRepeatedEntries() {
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < FFlow.List.size(); ++i) {
      const TFlowLink& entry = FFlow.List[i];
      // Empty entries are skipped here, since CheckListEntries has reported them already.
      if (entry.Name.empty()) continue;
      auto [found, added] = first.emplace(vcl::UpperCase(entry.Name), i);
      if (added) continue;
      const std::string& earlier = FFlow.List[found->second].Name;
      const bool page = entry.Target == TFlowTarget::Page;
      // The finding names a page only when the entry resolves to one; for other repeated names its
      // page list stays empty.
      Error(TFlowFindingKind::EntryRepeated, page ? std::vector{Name(entry.Page)} : std::vector<std::string>{},
            "entries " + std::to_string(found->second) + " and " + std::to_string(i) + " of Pages (" + earlier +
                " and " + entry.Name + ") name the same " + (page ? "page" : "component") + "; a page is listed once");
    }
  }

  void CheckLinks() {
    // Only links that name something other than a page are errors; an empty link is simply the end
    // of the chain.
    for (const TFlowPage& page : FFlow.Pages)
      for (auto [property, link] : {std::pair{"NextPage", &page.Next}, std::pair{"BackPage", &page.Back}})
        if (link->Target == TFlowTarget::NotAPage || link->Target == TFlowTarget::Missing)
          Error(TFlowFindingKind::LinkNamesNoPage, {page.Name},
                std::string(property) + " of " + page.Name + " names " + Describe(*link));
  }

  void CheckNestedPages() {
    for (const TFlowPage& page : FFlow.Pages)
      if (page.InsidePage >= 0)
        Error(TFlowFindingKind::PageInPage, {page.Name, Name(page.InsidePage)},
              page.Name + " is placed inside the page " + Name(page.InsidePage) +
                  ", so it is hidden whenever the wizard shows another page than " + Name(page.InsidePage) +
                  "; pages belong on Place");
  }

  // A page inside another page, or one whose name another component has,
  // has its error already.
  void CheckUnlistedPages() {
    for (const TFlowPage& page : FFlow.Pages) {
      // Listed pages, nested pages and pages whose name was taken are skipped, the last two having
      // their own error.
      if (page.Listed || page.InsidePage >= 0 || page.NameTaken) continue;
      // A page on Place is an error, because it stays visible beside the current one; elsewhere a
      // page is only a warning.
      if (page.OnPlace)
        Error(TFlowFindingKind::UnlistedPage, {page.Name},
              page.Name + " is on Place but not in Pages, so starting the wizard never hides it");
      else
        Warning(TFlowFindingKind::UnlistedPage, {page.Name},
                page.Name + " is on " + page.Parent +
                    ", not on Place, and not in Pages, so the wizard never shows it as a page");
    }
  }

  // Without a start page, every listed page would be unreachable: the error
  // on the first entry says enough.
  void CheckReachability() {
    if (FFlow.List.empty() || FFlow.List.front().Target != TFlowTarget::Page) return;
    const int start = FFlow.List.front().Page;
    std::vector<bool> reached(FFlow.Pages.size());
    // Follows NextPage from the first entry until there is no link or a page repeats; Skip plays
    // no part here. With A, B and C listed and A's NextPage set to C, B is reported.
    for (int page = start; page >= 0 && !reached[page]; page = FFlow.Pages[page].Next.Page) reached[page] = true;
    for (std::size_t i = 0; i < FFlow.Pages.size(); ++i)
      if (FFlow.Pages[i].Listed && !reached[i])
        Warning(TFlowFindingKind::UnreachablePage, {Name(static_cast<int>(i))},
                Name(static_cast<int>(i)) + " is in Pages, but no chain of NextPage links from " + Name(start) +
                    " reaches it");
  }

  // Every page has at most one NextPage, so one walk from each page not yet
  // seen finds each cycle once, in linear time.
  void CheckCycles() {
    enum TState : std::uint8_t { Unseen, OnPath, Done };
    std::vector<TState> state(FFlow.Pages.size(), Unseen);
    std::vector<int> path;
    for (std::size_t first = 0; first < FFlow.Pages.size(); ++first) {
      path.clear();
      int page = static_cast<int>(first);
      // A walk stops at the end of a chain, at a page already on this path (a cycle), or at a page
      // an earlier walk finished.
      for (; page >= 0 && state[page] == Unseen; page = FFlow.Pages[page].Next.Page) {
        state[page] = OnPath;
        path.push_back(page);
      }
      // The cycle is the part of the path from the page's first visit onward. For A→B→C→B the path
      // is A, B, C, and "B -> C -> B" is reported.
      if (page >= 0 && state[page] == OnPath) ReportCycle({std::ranges::find(path, page), path.end()});
      // Every page walked is marked done, so later walks stop there without reporting the same
      // cycle again.
      for (int visited : path) state[visited] = Done;
    }
  }

  void ReportCycle(std::span<const int> cycle) {
    std::vector<std::string> pages;
    std::string chain;
    for (int page : cycle) {
      pages.push_back(Name(page));
      chain += Name(page) + " -> ";
    }
    Warning(TFlowFindingKind::NextPageCycle, pages,
            "NextPage links go round " + chain + Name(cycle.front()) + ", so the wizard never finishes along them");
  }

  // A page leads to the page its NextPage names, and on past every page
  // there that may be passed over.
  void CheckBackPages() {
    std::vector<std::vector<int>> leadingTo(FFlow.Pages.size());
    for (std::size_t i = 0; i < FFlow.Pages.size(); ++i) {
      std::vector<bool> passed(FFlow.Pages.size());
      // The first page reached always records i as a source, and the walk goes on past it only
      // while that page may be passed over. With A→B(Skip)→C, both B and C list A, so C's BackPage
      // may be A or B.
      for (int next = FFlow.Pages[i].Next.Page; next >= 0 && !passed[next]; next = FFlow.Pages[next].Next.Page) {
        passed[next] = true;
        leadingTo[next].push_back(static_cast<int>(i));
        if (!FFlow.Pages[next].Skippable()) break;
      }
    }
    for (std::size_t i = 0; i < FFlow.Pages.size(); ++i) {
      const TFlowPage& page = FFlow.Pages[i];
      const int back = page.Back.Page;
      const std::vector<int>& sources = leadingTo[i];
      // A page without a BackPage, or whose BackPage is one of its sources, agrees.
      if (back < 0 || std::ranges::find(sources, back) != sources.end()) continue;
      std::string actual = "no page's NextPage is " + page.Name;
      if (!sources.empty()) {
        std::vector<std::string> names;
        for (int source : sources) names.push_back(Name(source));
        actual = "only " + Join(names) + " lead" + (names.size() == 1 ? "s" : "") + " to it";
      }
      Warning(TFlowFindingKind::BackPageDisagrees, {page.Name, Name(back)},
              "BackPage of " + page.Name + " is " + Name(back) + ", but " + actual);
    }
  }

  // Back stays disabled on a page after a commit page whose BackPage names a
  // page the commit cut off.
  void CheckCutOffBackPages() {
    for (std::size_t c = 0; c < FFlow.Pages.size(); ++c) {
      if (!FFlow.Pages[c].Commit) continue;
      // The cut always includes the commit page itself, so a page after the commit whose BackPage
      // is the commit page is reported too.
      const std::vector<int> cut = CommitCutsOff(FFlow, static_cast<int>(c));
      std::vector<bool> seen(FFlow.Pages.size());
      // This walk follows every NextPage past the commit page, regardless of skipping, and visits
      // each page once.
      for (int page = FFlow.Pages[c].Next.Page; page >= 0 && !seen[page]; page = FFlow.Pages[page].Next.Page) {
        seen[page] = true;
        const int back = FFlow.Pages[page].Back.Page;
        if (back < 0 || std::ranges::find(cut, back) == cut.end()) continue;
        Warning(TFlowFindingKind::BackPageCutOff, {Name(page), Name(back)},
                "BackPage of " + Name(page) + " is " + Name(back) + ", which the commit page " +
                    Name(static_cast<int>(c)) + " cuts off, so Back stays disabled on " + Name(page));
      }
    }
  }

  const TWizardFlow& FFlow;
  std::string FHandlerNote;
  std::vector<TFlowFinding> FFindings;
};

// ---- DOT ---------------------------------------------------------------------------

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Quotes and backslashes get a backslash, a newline becomes the two characters \n, and
    // carriage returns are dropped, so a"b comes out as "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    if (c != '\r') quoted += c;
  }
  return quoted + '"';
}

}  // namespace

vcl::TFormObject BaseWizardForm() {
  // The base form's resource is found under the class name.
  std::span<const std::uint8_t> image = vcl::FindFormResource(BaseWizardClass);
  if (image.empty())
    throw EWizardFlowError("The base wizard form " + std::string(BaseWizardClass) +
                           " is not registered: the wizard run time is not loaded");
  return vcl::ParseFormBinary(image);
}

vcl::TFormObject ReadFormDescription(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t Signature[] = {'T', 'P', 'F', '0'};
  // A description that starts with this signature is read as a binary form.
  if (bytes.size() >= 4 && std::ranges::equal(bytes.first(4), Signature)) return vcl::ParseFormBinary(bytes);
  // Bytes that begin FF 0A are unwrapped first, and the image inside is parsed as a binary form.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0x0A)
    return vcl::ParseFormBinary(vcl::UnwrapFormResource(bytes).image);
  // Everything else, including input under two bytes long, goes to the text parser.
  return vcl::ParseFormText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

TWizardFlow ReadWizardFlow(const TFormObject& form, const TFormObject& base) {
  TWizardFlow flow;
  // Only an inherited description is laid over a copy of the base form; a description written out
  // in full is read by itself.
  if (form.kind == vcl::TObjectKind::Inherited) {
    TFormObject merged = base;
    Overlay(merged, form);
    flow = TFlowReader().Read(merged);
  } else {
    flow = TFlowReader().Read(form);
  }
  // Handlers are compared on the unmerged form, so bindings that the merge copied from the base
  // are not counted as the form's own.
  flow.Handlers = OwnHandlers(form, base);
  return flow;
}

// The base form is loaded and parsed again on each call.
TWizardFlow ReadWizardFlow(const TFormObject& form) { return ReadWizardFlow(form, BaseWizardForm()); }

std::vector<TFlowFinding> CheckWizardFlow(const TWizardFlow& flow) {
  std::vector<TFlowFinding> findings = TFlowChecker(flow).Run();
  // Errors first, each kind in the order found. Not the ranges form, which
  // clang 14 cannot build with libstdc++ 12.
  std::stable_partition(findings.begin(), findings.end(), [](const TFlowFinding& f) { return f.Severity == TFlowSeverity::Error; });
  return findings;
}

const char* FlowFindingKindName(TFlowFindingKind kind) {
  switch (kind) {
    case TFlowFindingKind::SameName: return "same-name";
    case TFlowFindingKind::EntryNamesNoPage: return "entry-names-no-page";
    case TFlowFindingKind::EntryRepeated: return "entry-repeated";
    case TFlowFindingKind::PageInPage: return "page-in-page";
    case TFlowFindingKind::LinkNamesNoPage: return "link-names-no-page";
    case TFlowFindingKind::UnlistedPage: return "unlisted-page";
    case TFlowFindingKind::UnreachablePage: return "unreachable-page";
    case TFlowFindingKind::NextPageCycle: return "next-page-cycle";
    case TFlowFindingKind::BackPageDisagrees: return "back-page-disagrees";
    case TFlowFindingKind::BackPageCutOff: return "back-page-cut-off";
  }
  // Reached only for a value outside the cases above.
  return "unknown";
}

std::string FormatFlowFinding(const TFlowFinding& finding) {
  return std::string(finding.Severity == TFlowSeverity::Error ? "error " : "warning ") +
         FlowFindingKindName(finding.Kind) + ": " + finding.Message;
}

std::vector<int> CommitCutsOff(const TWizardFlow& flow, int commitPage) {
  std::vector<int> cut;
  // The chain starts at the first list entry; without a page there, start is negative and the loop
  // does not run.
  const int start = !flow.List.empty() ? flow.List.front().Page : -1;
  std::vector<bool> seen(flow.Pages.size());
  // The walk runs from the start page toward the commit page. With A→B→C and C the commit page, it
  // collects A and B.
  for (int page = start; page >= 0 && !seen[page] && page != commitPage; page = flow.Pages[page].Next.Page) {
    seen[page] = true;
    cut.push_back(page);
  }
  // A commit page off the chain from the start cuts off only itself.
  if (cut.empty() || flow.Pages[cut.back()].Next.Page != commitPage) cut.clear();
  // The commit page always comes last, so the example gives A, B, C; a commit page that is the
  // start page gives C alone.
  cut.push_back(commitPage);
  return cut;
}

std::vector<std::string> FlowNotes(const TWizardFlow& flow) {
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < flow.Pages.size(); ++i) {
    const TFlowPage& page = flow.Pages[i];
    if (page.Commit) {
      std::string names;
      for (int cut : CommitCutsOff(flow, static_cast<int>(i))) names += (names.empty() ? "" : ", ") + flow.Pages[cut].Name;
      notes.push_back(page.Name + " is a commit page: once Next leaves it, Back no longer returns to " + names);
    }
    // Skip outranks OnSkip, so a page with both gets only the Skip note.
    if (page.Skip)
      notes.push_back(page.Name + " has Skip, so Next and Back pass it over");
    else if (!page.OnSkip.empty())
      notes.push_back(page.Name + " has OnSkip = " + page.OnSkip + ", so Next and Back may pass it over");
  }
  return notes;
}

namespace {

// "5 of 8 pages and links (62%)", rounded down.
std::string Share(std::size_t part, std::size_t whole) {
  return std::to_string(part) + " of " + std::to_string(whole) + " pages and links (" +
         std::to_string(whole ? part * 100 / whole : 100) + "%)";
}

}  // namespace

std::string WizardFlowToDot(const TWizardFlow& flow, const std::vector<TFlowFinding>& findings,
                            const TFlowCoverage* coverage) {
  std::unordered_map<std::string, TFlowSeverity> worst;
  for (const TFlowFinding& finding : findings)
    for (const std::string& page : finding.Pages) {
      auto [entry, added] = worst.emplace(page, finding.Severity);
      // Per page name, an error outranks any warning whatever order the findings come in.
      if (!added && finding.Severity == TFlowSeverity::Error) entry->second = TFlowSeverity::Error;
    }
  const int start = !flow.List.empty() ? flow.List.front().Page : -1;

  // rankdir=LR lays the NextPage chain out from left to right.
  std::string dot = "digraph " + Quoted(flow.FormName) + " {\n  rankdir=LR;\n  node [shape=box, style=rounded];\n";
  if (coverage)
    dot += "  label=" + Quoted("the runs covered " + Share(coverage->Covered(flow), coverage->Total(flow))) + ";\n";
  for (std::size_t i = 0; i < flow.Pages.size(); ++i) {
    const TFlowPage& page = flow.Pages[i];
    std::string label = page.Name;
    if (!page.Title.empty()) label += "\n" + page.Title;
    for (const TFlowHandler& handler : page.Handlers) label += "\n" + handler.Event + ": " + handler.Handler;
    if (page.Commit) label += "\n(commit)";
    // A page that may be passed over shows either (skipped) or its OnSkip handler, never both.
    if (page.Skippable()) label += page.Skip ? "\n(skipped)" : "\nOnSkip: " + page.OnSkip;
    const bool unentered = coverage && !coverage->Entered[i];
    if (unentered) label += "\n(not entered)";
    std::string style = "rounded";
    // The dotted style of a page that may be skipped outranks the dashed style of a page with
    // handlers.
    if (page.Skippable())
      style += ",dotted";
    else if (!page.Handlers.empty())
      style += ",dashed";
    if (unentered) style += ",filled";
    dot += "  " + Quoted(page.Name) + " [label=" + Quoted(label);
    // The default node style is rounded already, so a style is written only when it adds
    // something.
    if (style != "rounded") dot += ", style=" + Quoted(style);
    if (unentered) dot += ", fillcolor=gray85";
    if (page.Commit) dot += ", penwidth=2";
    // The start page, the first list entry, gets a double border.
    if (static_cast<int>(i) == start) dot += ", peripheries=2";
    if (auto found = worst.find(page.Name); found != worst.end())
      dot += found->second == TFlowSeverity::Error ? ", color=red, fontcolor=red" : ", color=orange";
    dot += "];\n";
  }
  for (std::size_t i = 0; i < flow.Pages.size(); ++i) {
    const TFlowPage& page = flow.Pages[i];
    if (page.Next.Page >= 0) {
      dot += "  " + Quoted(page.Name) + " -> " + Quoted(flow.Pages[page.Next.Page].Name);
      // Coloured only when coverage is given; without it every edge is drawn plainly.
      if (coverage && !coverage->NextTaken[i]) dot += " [color=red, fontcolor=red, label=\"not taken\"]";
      dot += ";\n";
    }
    if (page.Back.Page >= 0) {
      const bool untaken = coverage && !coverage->BackTaken[i];
      // constraint=false keeps back edges from changing the left-to-right ranks that the NextPage
      // edges set.
      dot += "  " + Quoted(page.Name) + " -> " + Quoted(flow.Pages[page.Back.Page].Name) +
             (untaken ? " [style=dashed, color=red, fontcolor=red, label=\"back, not taken\", constraint=false];\n"
                      : " [style=dashed, color=gray40, label=\"back\", constraint=false];\n");
    }
  }
  return dot + "}\n";
}

// ---- coverage -----------------------------------------------------------------

TFlowCoverage::TFlowCoverage(const TWizardFlow& flow)
    : Entered(flow.Pages.size()), NextTaken(flow.Pages.size()), BackTaken(flow.Pages.size()) {}

std::size_t TFlowCoverage::Total(const TWizardFlow& flow) const {
  std::size_t total = flow.Pages.size();
  // Each page counts once, plus one for each link it actually has; a page with both links counts
  // 3.
  for (const TFlowPage& page : flow.Pages) total += (page.Next.Page >= 0) + (page.Back.Page >= 0);
  return total;
}

std::size_t TFlowCoverage::Covered(const TWizardFlow& flow) const {
  std::size_t covered = 0;
  for (std::size_t i = 0; i < flow.Pages.size(); ++i)
    covered += Entered[i] + (flow.Pages[i].Next.Page >= 0 && NextTaken[i]) + (flow.Pages[i].Back.Page >= 0 && BackTaken[i]);
  return covered;
}

namespace {

int CoveragePage(const TWizardFlow& flow, const std::string& name, const std::string& where) {
  for (std::size_t i = 0; i < flow.Pages.size(); ++i)
    if (vcl::SameText(flow.Pages[i].Name, name)) return static_cast<int>(i);
  // The message starts with source:line, so the log line that named the unknown page can be found.
  throw EWizardFlowError(where + ": " + flow.FormName + " has no page " + name);
}

// The NextPage links from From to To, passing over pages that may be skipped;
// empty when the links do not lead there (a handler moved them in the run).
std::vector<int> NextChain(const TWizardFlow& flow, int from, int to) {
  std::vector<int> chain;
  // The length bound ends a walk round a cycle of pages that may be skipped.
  for (int page = from; chain.size() <= flow.Pages.size(); page = flow.Pages[page].Next.Page) {
    // Every page between from and to must be one that may be skipped. With A→B(Skip)→C, a move
    // from A to C gives A and B; with B not skippable it gives nothing.
    if (page != from && page != to && !flow.Pages[page].Skippable()) break;
    if (page == to) return chain;
    if (flow.Pages[page].Next.Page < 0) break;
    chain.push_back(page);
  }
  return {};
}

}  // namespace

void AddFlowCoverage(const TWizardFlow& flow, std::string_view text, const std::string& source,
                     TFlowCoverage& coverage) {
  std::istringstream in{std::string(text)};
  std::string line;
  // Numbers count every line, blank and comment lines included, so they match the file's own line
  // numbers.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string kind, form, from, to;
    // Words after the fourth are ignored.
    words >> kind >> form >> from >> to;
    if (kind.empty() || kind[0] == '#') continue;
    const std::string where = source + ":" + std::to_string(number);
    const bool move = kind == "next" || kind == "back";
    // The format is checked before the form filter, so a malformed line throws even when it
    // belongs to another form.
    if ((kind != "enter" && !move) || from.empty() || (move && to.empty()))
      throw EWizardFlowError(where + ": a coverage line reads enter FORM PAGE, next FORM FROM TO or back FORM FROM TO");
    // Lines for other forms are skipped, so one log may cover several wizards.
    if (!vcl::SameText(form, flow.FormName)) continue;
    // For enter the page is FROM; for a move it is TO, which counts as entered either way.
    const int page = CoveragePage(flow, kind == "enter" ? from : to, where);
    coverage.Entered[page] = true;
    if (!move) continue;
    const int origin = CoveragePage(flow, from, where);
    if (kind == "back") {
      // A back move marks the back link only when it matches the page's BackPage, though its
      // target is still marked entered.
      if (flow.Pages[origin].Back.Page == page) coverage.BackTaken[origin] = true;
      continue;
    }
    // When the chain does not lead to TO, no link is marked and only the entered page counts.
    for (int link : NextChain(flow, origin, page)) coverage.NextTaken[link] = true;
  }
}

std::vector<std::string> FlowCoverageLines(const TWizardFlow& flow, const TFlowCoverage& coverage) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < flow.Pages.size(); ++i)
    if (!coverage.Entered[i]) lines.push_back("not covered: page " + flow.Pages[i].Name);
  for (std::size_t i = 0; i < flow.Pages.size(); ++i) {
    const TFlowPage& page = flow.Pages[i];
    if (page.Next.Page >= 0 && !coverage.NextTaken[i])
      lines.push_back("not covered: link " + page.Name + " -> " + flow.Pages[page.Next.Page].Name);
    if (page.Back.Page >= 0 && !coverage.BackTaken[i])
      lines.push_back("not covered: back link " + page.Name + " -> " + flow.Pages[page.Back.Page].Name);
  }
  lines.push_back(flow.FormName + ": the runs covered " + Share(coverage.Covered(flow), coverage.Total(flow)));
  return lines;
}

}  // namespace vx
