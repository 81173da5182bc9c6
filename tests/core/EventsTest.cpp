/*
 * Tests TNotifyEvent, a handler bound to an object and a member function, or only named with no
 * object behind it. The tests check how copies, moves, self-assignment and comparisons treat the
 * handler's name. TTarget appends to heard on each call, so a test can see which method ran.
 */
#include "platform/core/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace vcl;

namespace {

struct TTarget {
  std::string heard;
  void Poke(TObject*) { heard += "poke;"; }
  void Prod(TObject*) { heard += "prod;"; }
};

TEST(Events, CopiesKeepTheHandlersNameAndCompareAsTheOriginal) {
  TTarget target;
  const TNotifyEvent bound(&target, &TTarget::Poke, "TargetPoke");
  const TNotifyEvent named = TNotifyEvent::Named("DesignedClick");

  TNotifyEvent copy = bound;
  TNotifyEvent assigned;
  assigned = named;
  EXPECT_EQ(copy.Name(), "TargetPoke");
  EXPECT_EQ(copy, bound);
  EXPECT_EQ(assigned.Name(), "DesignedClick");
  EXPECT_EQ(assigned, named);
  // A named handler has no object behind it and tests false.
  EXPECT_FALSE(assigned);
  copy(nullptr);
  EXPECT_EQ(target.heard, "poke;");

  // A copy owns its name: the original may change or go.
  TNotifyEvent moved = std::move(copy);
  // A moved-from event can take a new value, and moved keeps the name it took over.
  copy = TNotifyEvent::Named("Other");
  EXPECT_EQ(moved.Name(), "TargetPoke");
  EXPECT_EQ(copy.Name(), "Other");
  const TNotifyEvent& same = assigned;
  // Self-assignment through a reference must keep the name.
  assigned = same;
  EXPECT_EQ(assigned.Name(), "DesignedClick");
}

TEST(Events, DifferByObjectMethodOrTheNameOfAnUnboundHandler) {
  TTarget a, b;
  const TNotifyEvent poke(&a, &TTarget::Poke);
  EXPECT_TRUE(poke.Name().empty());
  EXPECT_NE(poke, TNotifyEvent(&b, &TTarget::Poke));
  EXPECT_NE(poke, TNotifyEvent(&a, &TTarget::Prod));
  // A bound handler is the method, whatever it was called.
  EXPECT_EQ(poke, TNotifyEvent(&a, &TTarget::Poke, "APoke"));
  EXPECT_NE(TNotifyEvent::Named("One"), TNotifyEvent::Named("Two"));
  // An empty name makes Named("") equal to a default-constructed event.
  EXPECT_EQ(TNotifyEvent(), TNotifyEvent::Named(""));
}

}  // namespace
