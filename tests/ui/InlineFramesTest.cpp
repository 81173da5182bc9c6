// Frames placed on a form at run time: each placement reads the frame class's
// own description first, then what the placement changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Tests how a form description places a frame class inline: a placement first gets the frame's own
// description, then the placement's overrides, its inherited children and any children it adds.
// TAddressFrame and TOrderForm publish their fields and handlers, so the reader can bind component
// names and OnChange names to them. Each class logs what its handler saw, which lets the test tell
// which handler ran. The frame's resource is a fixture member, so it exists before any test body
// reads a form that places the frame.
class TAddressFrame : public TFrame {
  VCL_CLASS(TAddressFrame, TFrame)

public:
  using TFrame::TFrame;

  TLabel* StreetLabel = nullptr;
  TEdit* Street = nullptr;
  std::vector<std::string> log;

  void StreetChange(TObject*) { log.push_back("frame's handler: " + Street->Text()); }
};

VCL_PUBLISHED(TAddressFrame) {
  p.Field("StreetLabel", &TAddressFrame::StreetLabel);
  p.Field("Street", &TAddressFrame::Street);
  p.Method("StreetChange", &TAddressFrame::StreetChange);
}

class TOrderForm : public TForm {
  VCL_CLASS(TOrderForm, TForm)

public:
  using TForm::TForm;

  TAddressFrame* Billing = nullptr;
  TAddressFrame* Shipping = nullptr;
  std::vector<std::string> log;

  void ShippingStreetChange(TObject*) { log.push_back("form's handler: " + Shipping->Street->Text()); }
};

VCL_PUBLISHED(TOrderForm) {
  p.Field("Billing", &TOrderForm::Billing);
  p.Field("Shipping", &TOrderForm::Shipping);
  p.Method("ShippingStreetChange", &TOrderForm::ShippingStreetChange);
}

// The frame's own description. A placement sets its own Left, Top and TabOrder but keeps this
// Width and Height, so Billing spans 8 to 8+300 and 8 to 8+60.
constexpr char kFrameText[] = R"(object AddressFrame: TAddressFrame
  Left = 0
  Top = 0
  Width = 300
  Height = 60
  TabOrder = 0
  object StreetLabel: TLabel
    Left = 8
    Top = 8
    Caption = 'Street'
  end
  object Street: TEdit
    Left = 64
    Top = 8
    Width = 200
    Height = 21
    TabOrder = 0
    Text = 'unknown'
    OnChange = StreetChange
  end
end
)";

// Shipping also overrides Height to 90, so its rect is 8,80 to 308,170. Each inherited block must
// name a child the frame has. The object block adds Note, which only the Shipping frame can find.
constexpr char kFormText[] = R"(object OrderForm: TOrderForm
  Caption = 'Order'
  ClientWidth = 320
  ClientHeight = 200
  inline Billing: TAddressFrame
    Left = 8
    Top = 8
    TabOrder = 0
  end
  inline Shipping: TAddressFrame
    Left = 8
    Top = 80
    Height = 90
    TabOrder = 1
    inherited StreetLabel: TLabel
      Caption = 'Ship to'
    end
    inherited Street: TEdit
      Text = 'Harbour Road 1'
      OnChange = ShippingStreetChange
    end
    object Note: TLabel
      Left = 8
      Top = 40
      Caption = 'Leave at the door'
    end
  end
end
)";

class InlineFrames : public vcl::testing::UiTest {
protected:
  // Constructed with the fixture, before each test body creates a form that places TAddressFrame.
  vcl::testing::TTestFormResource frame{kFrameText};
};

TEST_F(InlineFrames, EachPlacementReadsTheFrameFirstThenItsOwnChanges) {
  vcl::testing::TTestFormResource form{kFormText};
  std::unique_ptr<TOrderForm> order(TCustomForm::Create<TOrderForm>(nullptr));
  ASSERT_NE(order->Billing, nullptr);
  ASSERT_NE(order->Shipping, nullptr);
  TAddressFrame& billing = *order->Billing;
  TAddressFrame& shipping = *order->Shipping;

  EXPECT_EQ(billing.Name(), "Billing") << "the placement names the frame";
  EXPECT_EQ(shipping.Name(), "Shipping");
  EXPECT_EQ(billing.Parent(), order.get());
  EXPECT_EQ(billing.BoundsRect(), (TRect{8, 8, 308, 68})) << "the frame's size, the placement's place";
  EXPECT_EQ(shipping.BoundsRect(), (TRect{8, 80, 308, 170}));

  ASSERT_NE(billing.Street, nullptr) << "the frame's fields follow its own components";
  ASSERT_NE(shipping.Street, nullptr);
  EXPECT_NE(billing.Street, shipping.Street);
  EXPECT_EQ(billing.Street->Owner(), &billing);
  EXPECT_EQ(billing.Street->Parent(), &billing);
  EXPECT_EQ(billing.Street->Text(), "unknown");
  EXPECT_EQ(billing.StreetLabel->Caption(), "Street");
  EXPECT_EQ(shipping.Street->Text(), "Harbour Road 1");
  EXPECT_EQ(shipping.StreetLabel->Caption(), "Ship to");
  EXPECT_EQ(order->FindComponent("Street"), nullptr) << "the form owns the frames, not what is in them";

  auto* note = dynamic_cast<TLabel*>(shipping.FindComponent("Note"));
  ASSERT_NE(note, nullptr) << "a component added to a placement belongs to its frame";
  EXPECT_EQ(note->Parent(), &shipping);
  EXPECT_EQ(billing.FindComponent("Note"), nullptr);

  // Setting the text fires OnChange. Billing still runs the frame's StreetChange, while Shipping's
  // OnChange was rebound to the form's method, so each log gets exactly one entry.
  billing.Street->SetText("Main Street 5");
  shipping.Street->SetText("Quay 2");
  EXPECT_EQ(billing.log, (std::vector<std::string>{"frame's handler: Main Street 5"}));
  EXPECT_TRUE(shipping.log.empty()) << "the placement's handler replaced the frame's";
  EXPECT_EQ(order->log, (std::vector<std::string>{"form's handler: Quay 2"}));
  // Once reading ends, no component may still be in the loading or reading state, including Note,
  // which the placement added.
  for (TComponent* c : {static_cast<TComponent*>(&billing), static_cast<TComponent*>(billing.Street),
                        static_cast<TComponent*>(note)})
    EXPECT_FALSE(c->InState(csLoading) || c->InState(csReading)) << c->Name();
}

TEST_F(InlineFrames, APlacementNamingAComponentTheFrameLacksIsAnError) {
  vcl::testing::TTestFormResource broken{R"(object OrderForm: TOrderForm
  inline Billing: TAddressFrame
    inherited Postcode: TEdit
      Text = 'x'
    end
  end
end
)"};
  // Postcode is not a child of TAddressFrame, so reading the inherited block fails and Create
  // throws EReadError before the unique_ptr receives anything.
  EXPECT_THROW(std::unique_ptr<TOrderForm>(TCustomForm::Create<TOrderForm>(nullptr)), EReadError);
}

}  // namespace
