// Reading form descriptions into components and writing them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FormReader.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"

using namespace vcl;

namespace {

// Every TGadget::Loaded appends a line here, and SetUp clears it, so each test sees only the loads
// it caused itself.
std::vector<std::string> journal;

enum class TShade { shLight, shDark, shNone };
enum class TEdge { edLeft, edTop, edRight, edBottom };
// The names are listed in enumerator order, so "shNone" in kBoardText reads as TShade::shNone, and
// the default Edges is reported as {"edLeft", "edTop"}.
const TEnumNames kShadeNames{"shLight", "shDark", "shNone"};
const TEnumNames kEdgeNames{"edLeft", "edTop", "edRight", "edBottom"};

// Has no owner of its own; its properties are read and written through the gadget with a "Pen."
// prefix, as in "Pen.Width = 4".
class TPen : public TPersistent {
  VCL_CLASS(TPen, TPersistent)

public:
  int Width = 1;
  std::string Style;
};

VCL_PUBLISHED(TPen) {
  // With Default(1), a width of 1 is left out when writing, so Second's pen produces no line in
  // the round trip.
  p.Integer("Width", &TPen::Width, &TPen::Width).Default(1);
  // No Default is declared, yet the round trip expects no Pen.Style line while Style is empty.
  p.String("Style", &TPen::Style, &TPen::Style);
}

// A sub-object that stores its items itself, as a string list does.
class TLines : public TPersistent {
  VCL_CLASS(TLines, TPersistent)

public:
  std::vector<std::string> Items;
};

VCL_PUBLISHED(TLines) {
  // The getter turns Items into a list of strings and the setter rebuilds Items from one, which
  // appears in text as "Lines.Strings = (...)".
  p.Defined(
      "Strings",
      [](const TLines& l) {
        std::vector<TFormValue> items;
        for (const auto& line : l.Items) items.push_back(TFormValue::String(line));
        return TFormValue::List(std::move(items));
      },
      [](TLines& l, const TFormValue& v) {
        // Anything but a list is refused, so "Lines.Strings = 'a'" fails instead of being read as
        // one line.
        if (v.kind != TValueKind::List) detail::InvalidPropertyValue();
        // Items is cleared first so that reading replaces the lines instead of adding to any that
        // are already there.
        l.Items.clear();
        for (const auto& item : v.list) l.Items.push_back(item.text);
      });
}

// A component with a property of every kind.
class TGadget : public TComponent {
  VCL_CLASS(TGadget, TComponent)

public:
  explicit TGadget(TComponent* AOwner) : TComponent(AOwner) {}
  ~TGadget() override = default;

  int Size = 0;
  bool Active = true;
  TShade Shade = TShade::shLight;
  // This initial value matches the Default declared for Edges, so a gadget whose edges are
  // unchanged writes no Edges line.
  TSet<TEdge> Edges{TEdge::edLeft, TEdge::edTop};
  std::string Label;
  double Ratio = 0;
  // Holds a reference that is bound by name; Notification resets it to null when the linked
  // component is removed.
  TGadget* Link = nullptr;
  TNotifyEvent OnPoke;
  // Pen and Lines return members of the gadget, so these sub-objects live exactly as long as the
  // gadget does.
  TPen* Pen() { return &FPen; }
  TLines* Lines() { return &FLines; }

  void Loaded() override {
    TComponent::Loaded();
    // Produces lines such as "loaded First link=Second", which lets the tests see whether Link was
    // bound before Loaded ran.
    journal.push_back("loaded " + Name() + (Link ? " link=" + Link->Name() : ""));
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Clears Link only when the component being removed is the one it points at; notices about
    // other components leave it as is.
    if (Operation == opRemove && AComponent == Link) Link = nullptr;
  }

private:
  TPen FPen;
  TLines FLines;
};

VCL_PUBLISHED(TGadget) {
  // The order of these declarations is the order the properties are written, which is why
  // kBoardText lists Size through Lines.Strings in this order and still round-trips exactly.
  p.Integer("Size", &TGadget::Size, &TGadget::Size).Default(0);
  p.Boolean("Active", &TGadget::Active, &TGadget::Active).Default(true);
  p.Enum("Shade", &TGadget::Shade, &TGadget::Shade, kShadeNames).Default(TShade::shLight);
  p.Set("Edges", &TGadget::Edges, &TGadget::Edges, kEdgeNames).Default(TSet<TEdge>{TEdge::edLeft, TEdge::edTop});
  p.String("Label", &TGadget::Label, &TGadget::Label);
  p.Float("Ratio", &TGadget::Ratio, &TGadget::Ratio);
  // In kBoardText, First's "Link = Second" names a gadget that has not been read yet, so the
  // reference has to be resolved once all components exist.
  p.Reference("Link", &TGadget::Link, &TGadget::Link);
  p.Event("OnPoke", &TGadget::OnPoke);
  p.Object("Pen", &TGadget::Pen);
  p.Object("Lines", &TGadget::Lines);
}

class TBoard : public TComponent {
  VCL_CLASS(TBoard, TComponent)

public:
  explicit TBoard(TComponent* AOwner) : TComponent(AOwner) {}
  TGadget* First = nullptr;
  TGadget* Second = nullptr;
  // Records each FirstPoke call as "first:" followed by the sender's name.
  std::vector<std::string> pokes;

  void FirstPoke(TObject* Sender) { pokes.push_back("first:" + static_cast<TComponent*>(Sender)->Name()); }
  // Its signature differs from TNotifyEvent, so the error test uses it to check that a handler of
  // the wrong shape is refused for OnPoke.
  void Validate(TObject*, std::string&) {}
};

VCL_PUBLISHED(TBoard) {
  // When a child named First is read, the reader stores its pointer in First; tests check these
  // fields to find the gadgets.
  p.Field("First", &TBoard::First);
  p.Field("Second", &TBoard::Second);
  p.Method("FirstPoke", &TBoard::FirstPoke);
  p.Method("Validate", &TBoard::Validate);
}

// Serves both as the input and as the expected writer output, so it holds only values that differ
// from the defaults, in the writer's order and indentation; Tag is a property of TComponent
// itself.
const char* const kBoardText =
    "object Board: TBoard\n"
    "  Tag = 7\n"
    "  object First: TGadget\n"
    "    Size = 3\n"
    "    Active = False\n"
    "    Shade = shNone\n"
    "    Edges = [edRight]\n"
    "    Label = 'one'\n"
    "    Ratio = 1.5\n"
    "    Link = Second\n"
    "    OnPoke = FirstPoke\n"
    "    Pen.Width = 4\n"
    "    Lines.Strings = (\n"
    "      'a'\n"
    "      'b')\n"
    "  end\n"
    "  object Second: TGadget\n"
    "    Link = First\n"
    "  end\n"
    "end\n";

class FormReadWriteTest : public ::testing::Test {
protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(FormReadWriteTest, ReadsPropertiesFieldsEventsAndLateReferences) {
  TBoard board(nullptr);
  // The board already exists, so the description fills it in rather than creating it, and only
  // First and Second are created.
  ReadComponentFromDescription(ParseFormText(kBoardText), &board);

  EXPECT_EQ(board.Name(), "Board");
  EXPECT_EQ(board.Tag(), 7);
  ASSERT_NE(board.First, nullptr);
  ASSERT_NE(board.Second, nullptr);
  TGadget& g = *board.First;
  EXPECT_EQ(g.Size, 3);
  EXPECT_FALSE(g.Active);
  EXPECT_EQ(g.Shade, TShade::shNone);
  EXPECT_EQ(g.Edges, TSet<TEdge>{TEdge::edRight});
  EXPECT_EQ(g.Label, "one");
  EXPECT_DOUBLE_EQ(g.Ratio, 1.5);
  EXPECT_EQ(g.Pen()->Width, 4);
  EXPECT_EQ(g.Lines()->Items, (std::vector<std::string>{"a", "b"}));
  // A reference to a component read later is bound once all are there.
  EXPECT_EQ(g.Link, board.Second);
  EXPECT_EQ(board.Second->Link, &g);
  ASSERT_TRUE(g.OnPoke);
  // Calling the event invokes board.FirstPoke with g as the sender, which records "first:First".
  g.OnPoke(&g);
  EXPECT_EQ(board.pokes, std::vector<std::string>{"first:First"});
  // Loaded runs in reading order, after the references are bound, and the
  // loading states are gone.
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded First link=Second", "loaded Second link=First"}));
  EXPECT_FALSE(g.InState(csLoading));
  EXPECT_FALSE(g.InState(csReading));
}

TEST_F(FormReadWriteTest, WritesWhatDiffersFromTheDefaultsAndReadsBackTheSame) {
  TBoard board(nullptr);
  ReadComponentFromDescription(ParseFormText(kBoardText), &board);
  // The written text must equal the input exactly, so Second, whose only non-default value is its
  // Link, writes just that one line.
  EXPECT_EQ(FormToText(WriteComponentToDescription(&board)), kBoardText);
}

// Writing against an ancestor keeps only the differences. First writes Size = 9, Second writes an
// empty inherited block, and Third is written as a full object because the ancestor does not have
// it.
TEST_F(FormReadWriteTest, WritesAnInheritedFormAgainstItsAncestor) {
  TBoard ancestor(nullptr), board(nullptr);
  ReadComponentFromDescription(ParseFormText(kBoardText), &ancestor);
  ReadComponentFromDescription(ParseFormText(kBoardText), &board);
  board.First->Size = 9;
  // Owned by board, which therefore counts it among its components; it is given a name so that its
  // block can be written.
  auto* extra = new TGadget(&board);
  extra->SetName("Third");
  extra->Link = board.First;

  EXPECT_EQ(FormToText(WriteComponentToDescription(&board, &ancestor)),
            "inherited Board: TBoard\n"
            "  inherited First: TGadget\n"
            "    Size = 9\n"
            "  end\n"
            "  inherited Second: TGadget\n"
            "  end\n"
            "  object Third: TGadget\n"
            "    Link = First\n"
            "  end\n"
            "end\n");
}

// Both descriptions go through one reader, so the second inherited block changes the existing
// Second instead of adding a third component, and Loaded runs only at Finish.
TEST_F(FormReadWriteTest, InheritedBlocksChangeComponentsTheRootAlreadyHas) {
  TBoard board(nullptr);
  TReader reader(&board);
  reader.ReadRootComponent(ParseFormText(kBoardText));
  reader.ReadRootComponent(ParseFormText("inherited Board: TBoard\n"
                                         "  inherited Second: TGadget\n"
                                         "    Label = 'two'\n"
                                         "  end\n"
                                         "end\n"));
  reader.Finish();
  EXPECT_EQ(board.ComponentCount(), 2);
  EXPECT_EQ(board.Second->Label, "two");
  EXPECT_EQ(journal.size(), 2u) << "one Loaded per component, after the last description";
}

TEST_F(FormReadWriteTest, ReportsWhatIsWrongWithADescription) {
  struct Case {
    const char* what;
    const char* body;
    const char* message;
  } cases[] = {
      {"unknown class", "  object X: TNoSuchThing\n  end\n", "Class TNoSuchThing not found"},
      {"unknown property", "  object X: TGadget\n    Colour = 1\n  end\n",
       "Error reading X.Colour: Property Colour does not exist"},
      {"wrong kind", "  object X: TGadget\n    Size = 'big'\n  end\n", "Error reading X.Size: Invalid property value"},
      {"unknown enum", "  object X: TGadget\n    Shade = shPurple\n  end\n",
       "Error reading X.Shade: Invalid property value"},
      {"out of range", "  object X: TGadget\n    Size = 4294967296\n  end\n",
       "Error reading X.Size: Invalid property value"},
      {"dangling reference", "  object X: TGadget\n    Link = Nobody\n  end\n",
       "Error reading X.Link: Invalid reference 'Nobody'"},
      {"unknown handler", "  object X: TGadget\n    OnPoke = Nothing\n  end\n",
       "Error reading X.OnPoke: Method Nothing not found"},
      {"handler of another kind", "  object X: TGadget\n    OnPoke = Validate\n  end\n",
       "Error reading X.OnPoke: Method Validate does not fit the event OnPoke"},
      {"missing ancestor", "  inherited X: TGadget\n  end\n", "Ancestor for 'X' not found"},
      {"duplicate name", "  object X: TGadget\n  end\n  object X: TGadget\n  end\n",
       "A component named X already exists"},
  };
  // Each case is placed inside an "object Board: TBoard" root, so messages name the child X, for
  // example "Error reading X.Size".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TBoard board(nullptr);
    try {
      ReadComponentFromDescription(ParseFormText(std::string("object Board: TBoard\n") + c.body + "end\n"), &board);
      // Reached only if reading did not throw, which counts as a failure for that case.
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // Whatever was created stays owned by the root, out of the loading state.
    for (int i = 0; i < board.ComponentCount(); ++i) EXPECT_FALSE(board.Components(i)->InState(csLoading));
  }
}

TEST_F(FormReadWriteTest, PropertiesAreReachableByNameAndPath) {
  TBoard board(nullptr);
  TGadget gadget(&board);
  // The lowercase "shade" sets Shade, so property names match regardless of case; "Pen.Style"
  // follows the path into the pen sub-object.
  SetPropValue(gadget, "shade", TFormValue::Ident("shDark"));
  SetPropValue(gadget, "Pen.Style", TFormValue::String("dotted"));
  EXPECT_EQ(gadget.Shade, TShade::shDark);
  EXPECT_EQ(GetPropValue(gadget, "Pen.Style"), TFormValue::String("dotted"));
  // The unchanged default Edges is reported as the names of its members, in enumerator order.
  EXPECT_EQ(GetPropValue(gadget, "Edges"), TFormValue::Set({"edLeft", "edTop"}));
  // A path that leads to a missing sub-property throws EReadError, just as reading an unknown
  // property does.
  EXPECT_THROW(GetPropValue(gadget, "Pen.Colour"), EReadError);
  // An Integer is not converted for a Boolean property, so 1 is refused instead of being taken as
  // True.
  EXPECT_THROW(SetPropValue(gadget, "Active", TFormValue::Integer(1)), EReadError);
}

TEST_F(FormReadWriteTest, AnEventBoundInCodeIsWrittenUnderItsPublishedName) {
  TBoard board(nullptr);
  auto* gadget = new TGadget(&board);
  gadget->SetName("G");
  // The handler is bound in code rather than read, yet it is reported under the name TBoard
  // publishes for that method.
  gadget->OnPoke = TNotifyEvent(&board, &TBoard::FirstPoke);
  EXPECT_EQ(GetPropValue(*gadget, "OnPoke"), TFormValue::Ident("FirstPoke"));
}

}  // namespace
