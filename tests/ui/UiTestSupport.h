#pragma once
// What the ui tests share: an application object of their own for every test,
// a check that no form outlives a test, and form resources made from text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FormBinary.h"
#include "platform/core/FormText.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

namespace vcl::testing {

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSavedApplication = Application;
    Application = new TApplication(nullptr);
    Application->SetOnException(TExceptionEvent(this, &UiTest::Report));
  }

  void TearDown() override {
    EXPECT_FALSE(Application->MessagePending()) << "input was left in the queue";
    delete Application;
    Application = FSavedApplication;
    EXPECT_EQ(Screen->FormCount(), 0) << "a form outlived the test";
  }

  // What HandleException reported while the test ran.
  std::vector<std::string> reported;

private:
  void Report(TObject*, const Exception& E) { reported.push_back(E.Message()); }
  TApplication* FSavedApplication = nullptr;
};

// A form description in the text notation, linked in as the resource of its
// class while the object lives.
class TTestFormResource {
public:
  explicit TTestFormResource(std::string_view Text)
      : FName(UpperCase(ParseFormText(Text).className)), FImage(FormToBinary(ParseFormText(Text))) {
    RegisterFormResource(FName.c_str(), FImage.data(), FImage.size());
  }
  ~TTestFormResource() { UnregisterFormResource(FName.c_str(), FImage.data()); }
  TTestFormResource(const TTestFormResource&) = delete;
  TTestFormResource& operator=(const TTestFormResource&) = delete;

private:
  std::string FName;
  std::vector<std::uint8_t> FImage;
};

}  // namespace vcl::testing
