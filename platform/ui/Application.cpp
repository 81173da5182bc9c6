#include "platform/ui/Application.h"

#include <iostream>
#include <string_view>

#include "platform/core/FormReader.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Script.h"

namespace vcl {

VCL_PUBLISHED(TApplication) {}

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FDisplay(std::make_unique<TNullDisplay>()), FInput(*this) {}

TApplication::~TApplication() {
  // The forms go first, while the display and the queue they use are still here.
  DestroyOwnedComponents();
}

void TApplication::DestroyOwnedComponents() {
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

namespace {

// "--name value" or "--name=value"; advances i past what it used.
bool Option(std::string_view name, int argc, const char* const* argv, int& i, std::string& value) {
  std::string_view arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) throw EInvalidOperation("The option " + std::string(name) + " needs a value");
    value = argv[++i];
    return true;
  }
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

void TApplication::Initialize(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (!Option("--script", argc, argv, i, FScriptFile)) Option("--display", argc, argv, i, FDisplayName);
  std::unique_ptr<IDisplay> display = CreateDisplay(FDisplayName, !FScriptFile.empty());
  if (!FScriptFile.empty()) display = OpenScript(FScriptFile, std::move(display));
  SetDisplay(std::move(display));
}

void TApplication::SetDisplay(std::unique_ptr<IDisplay> Display) {
  FDisplay = Display ? std::move(Display) : std::make_unique<TNullDisplay>();
  Screen->SetSize(FDisplay->ScreenSize());
}

void TApplication::Run() {
  if (!FMainForm) return;
  FMainForm->Show();
  while (!FTerminated)
    if (!HandleMessage()) {
      std::string name = FMainForm ? FMainForm->Name() : std::string("the application");
      throw EInvalidOperation("The main form " + name +
                              " waits for input, but none is queued and no display is attached");
    }
  FDisplay->RunEnded(*this);
}

void TApplication::ProcessMessages() {
  while (!FQueue.empty()) ProcessOne();
}

bool TApplication::HandleMessage() {
  if (!FQueue.empty()) {
    ProcessOne();
    return true;
  }
  return FDisplay->WaitForInput(*this);
}

void TApplication::ProcessOne() {
  TMessage message = std::move(FQueue.front());
  FQueue.pop_front();
  TComponent* target = message.target.Get();
  if (message.targeted && !target) return;
  try {
    message.action();
  } catch (...) {
    HandleException(target ? static_cast<TObject*>(target) : this);
  }
}

void TApplication::PostMessage(TComponent* Target, std::function<void()> Action) {
  FQueue.push_back({TComponentRef(Target), Target != nullptr, std::move(Action)});
}

void TApplication::HandleException(TObject* Sender) {
  auto report = [&](const Exception& e) {
    if (FOnException)
      FOnException(Sender, e);
    else
      ShowException(e);
  };
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    report(e);
  } catch (const std::exception& e) {
    report(Exception(e.what()));
  } catch (...) {
    report(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const Exception& E) {
  std::cerr << E.Message() << '\n';
  FDisplay->ShowException(FTitle, E.Message());
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

// ---- the program's screen and application object --------------------------

namespace {

// A reference of a form description to another form ("OtherForm") or to a
// component of it ("OtherForm.Menu").
TComponent* FindGlobalComponent(const std::string& Name) {
  std::size_t dot = Name.find('.');
  TCustomForm* form = Screen->FindForm(std::string_view(Name).substr(0, dot));
  if (!form || dot == std::string::npos) return form;
  return form->FindComponent(std::string_view(Name).substr(dot + 1));
}

// Both live as long as the library; the application goes first at the end,
// freeing its forms while the screen that lists them is still there.
struct TGlobals {
  TScreen screen;
  TApplication* application;

  TGlobals() {
    // The published tables are built on first use and kept until the end;
    // building them now makes them outlive the forms freed below.
    TForm::StaticClass()->Published();
    Screen = &screen;
    application = new TApplication(nullptr);
    Application = application;
    TReader::FindGlobalComponent = FindGlobalComponent;
  }
  ~TGlobals() {
    delete Application;
    Application = nullptr;
    Screen = nullptr;
  }
};

}  // namespace

TScreen* Screen = nullptr;
TApplication* Application = nullptr;

static TGlobals globals;

}  // namespace vcl
