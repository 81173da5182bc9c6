// A memo's edits break again only the lines they touch: the rows and Lines
// after any edit are what breaking the whole text gives, and a typed
// character marks only its row (or the rows below, when their number changes)
// to be painted again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Every character 6 pixels wide, lines 13 high.
class MemoEdits : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    SetTextExtentFunction([](const TFont&, std::string_view text) {
      int n = 0;
      for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      return TSize{6 * n, 13};
    });
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 300);
    memo = new TMemo(form.get());
    memo->SetParent(form.get());
    // Twelve characters a row: the client area less the text's margins.
    memo->SetBounds(10, 10, 4 + 2 + 6 * 12, 4 + 1 + 13 * 6);
  }
  void TearDown() override {
    form.reset();
    SetTextExtentFunction(nullptr);
    UiTest::TearDown();
  }

  void Key(TKeyCode key, TShiftState shift = {}) {
    Application->Input().PressKey(key, shift);
    Application->ProcessMessages();
  }

  // The rows as text, for readable failures.
  static std::vector<std::string> RowTexts(const TMemo& m) {
    std::vector<std::string> rows;
    for (const TMemo::TRow& r : m.Rows()) rows.push_back(m.Text().substr(r.Start, r.End - r.Start));
    return rows;
  }
  static std::vector<std::pair<std::size_t, std::size_t>> RowRanges(const TMemo& m) {
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    for (const TMemo::TRow& r : m.Rows()) rows.emplace_back(r.Start, r.End);
    return rows;
  }
  static std::vector<std::string> LinesOf(const TMemo& m) {
    std::vector<std::string> lines;
    for (int i = 0; i < m.Lines()->Count(); ++i) lines.push_back(m.Lines()->Strings(i));
    return lines;
  }

  // What a memo of the same size and wrapping makes of the whole text at once.
  void ExpectSameAsWholeBreak(const std::string& step) {
    TMemo fresh(nullptr);
    fresh.SetParent(form.get());
    fresh.SetBounds(memo->Left(), memo->Top(), memo->Width(), memo->Height());
    fresh.SetWordWrap(memo->WordWrap());
    fresh.SetText(memo->Text());
    EXPECT_EQ(RowTexts(*memo), RowTexts(fresh)) << step;
    EXPECT_EQ(RowRanges(*memo), RowRanges(fresh)) << step;
    EXPECT_EQ(LinesOf(*memo), LinesOf(fresh)) << step;
    fresh.SetParent(nullptr);
  }

  std::unique_ptr<TForm> form;
  TMemo* memo = nullptr;
};

// An edit: the selection it replaces and what it puts there, or a key.
struct TStep {
  std::string Name;
  std::function<void(TMemo&)> Before;  // a change of width or wrapping first, if any
  int SelStart = 0;
  int SelLength = 0;
  std::string With;
  TKeyCode Key = 0;
};

TEST_F(MemoEdits, EveryEditGivesTheRowsAndLinesOfBreakingTheWholeText) {
  const std::string start =
      "first line\nthe second line is longer than a row\n\nfourth one two three four five\nlast";
  const std::vector<TStep> steps = {
      {"a character inside a short line", nullptr, 3, 0, "x"},
      {"a character that makes a line wrap", nullptr, 11, 0, "wider"},
      {"a space inside a wrapped line", nullptr, 20, 0, " "},
      {"a line break", nullptr, 5, 0, "\n"},
      {"a line break at the very end", nullptr, -1, 0, "\n"},
      {"text after a final line break", nullptr, -1, 0, "tail"},
      {"Enter", nullptr, 30, 0, "", VK_RETURN},
      {"Backspace joining two lines", nullptr, 31, 0, "", VK_BACK},
      {"Delete at a line's end", nullptr, 8, 0, "", VK_DELETE},
      {"a deletion across lines", nullptr, 4, 30, ""},
      {"a paste of several lines", nullptr, 6, 2, "one\ntwo words and more\n\nthree"},
      {"words wrapping off, then a character", [](TMemo& m) { m.SetWordWrap(false); }, 2, 0, "y"},
      {"wrapping on again, then a paste", [](TMemo& m) { m.SetWordWrap(true); }, 0, 0, "pasted at the start\n"},
      {"a narrower box, then a deletion", [](TMemo& m) { m.SetWidth(m.Width() - 30); }, 10, 12, ""},
      {"a wider box, then Backspace", [](TMemo& m) { m.SetWidth(m.Width() + 60); }, 15, 0, "", VK_BACK},
      {"undo", nullptr, 0, 0, "", 'Z'},
      {"everything deleted", nullptr, 0, -1, ""},
      {"typing into the empty memo", nullptr, 0, 0, "a\nb"},
  };
  memo->SetText(start);
  form->Show();
  memo->SetFocus();
  for (const TStep& step : steps) {
    if (step.Before) step.Before(*memo);
    (void)memo->Rows();  // up to date before the edit, as after a paint
    const int size = static_cast<int>(memo->Text().size());
    memo->SetSelStart(step.SelStart < 0 ? size : step.SelStart);
    memo->SetSelLength(step.SelLength < 0 ? size : step.SelLength);
    if (step.Key == 'Z')
      Key('Z', {ssCtrl});
    else if (step.Key)
      Key(step.Key);
    else
      memo->SetSelText(step.With);
    ExpectSameAsWholeBreak(step.Name);
  }
}

TEST_F(MemoEdits, LinesSetInCodeAndTextWithCarriageReturnsStillAgree) {
  memo->Lines()->Add("alpha");
  memo->Lines()->Add("beta gamma delta epsilon");
  (void)memo->Rows();
  memo->SetSelStart(2);
  memo->SetSelText("\r\n");  // Lines splits at a carriage return too
  ExpectSameAsWholeBreak("a carriage return typed");
  memo->SetSelStart(0);
  memo->SetSelText("z");
  ExpectSameAsWholeBreak("a character after it");
  memo->Lines()->Put(0, "replaced");
  ExpectSameAsWholeBreak("a line put in code");
}

TEST_F(MemoEdits, ATypedCharacterDamagesItsRowAndANewRowEverythingBelow) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\n";
  memo->SetText(text);
  form->Show();
  memo->SetFocus();
  memo->SetSelStart(static_cast<int>(text.find("row 2")));
  Application->ProcessMessages();
  (void)form->TakeDamage();
  // The damage is in the form's picture, frame included.
  const int textTop = memo->ClientOriginInForm().Y + form->BorderInsets().Top;
  const int rowTop = textTop + 1 + 2 * 13;

  Application->Input().TypeText("x");
  Application->ProcessMessages();
  std::vector<TRect> damage = form->TakeDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].Top, rowTop);
  EXPECT_EQ(damage[0].Bottom, rowTop + 13) << "one row";
  EXPECT_EQ(memo->Lines()->Strings(2), "xrow 2");

  Key(VK_RETURN);
  damage = form->TakeDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].Top, rowTop);
  EXPECT_EQ(damage[0].Bottom, textTop + memo->TextArea().Bottom) << "all rows below";

  Key(VK_BACK);
  damage = form->TakeDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].Top, rowTop);
  EXPECT_EQ(memo->Lines()->Strings(2), "xrow 2");
}

}  // namespace
