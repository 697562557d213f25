// The serialised state and the host's single program.
#include <cstring>

#include "tests/core/VeradonFixture.h"

namespace {

// Every TEST_P below runs once per product.
class StateTest : public ProductTest {
 protected:
  // Serialises the current state. EXPECT_TRUE lets a failed serialise be reported while the test
  // goes on with whatever the chunk holds.
  IByteChunk Fresh() {
    IByteChunk c;
    EXPECT_TRUE(plug().SerializeState(c));
    return c;
  }
  // The name "Default" and its length, then one double per parameter.
  int FreshSize() const { return 4 + 7 + 8 * def().numParams; }
};
FWK_OVER_ALL_PRODUCTS(StateTest);

TEST_P(StateTest, NewInstanceStateIsNameThenEveryDefault) {
  const IByteChunk c = Fresh();
  ASSERT_EQ(c.Size(), FreshSize());
  int32_t n = 0;
  // The layout is an int32 name length at 0, the name bytes at 4 to 10, and parameter i as a
  // double at 11 + 8i. For example, Mixer Level (27) sits at 11 + 216 = 227.
  c.Get(&n, 0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(std::memcmp(c.GetData() + 4, "Default", 7), 0);
  for (int i = 0; i < def().numParams; ++i) {
    double v = -1;
    c.Get(&v, 11 + i * 8);
    EXPECT_DOUBLE_EQ(v, param(i).Value()) << "values are plain, in index order: " << i;
  }
  double level = 0;
  c.Get(&level, 11 + 27 * 8);
  EXPECT_DOUBLE_EQ(level, 100.0 / 127) << "Mixer Level";
  // The result is the position after the last byte read. For a fresh state that is the whole
  // chunk.
  EXPECT_EQ(plug().UnserializeState(c, 0), FreshSize());
}

TEST_P(StateTest, RoundTripRestoresValuesAndSendsThem) {
  const int fader = Fader(0);
  param(fader).Set(0.25);
  param(40).Set(12);
  param(5).Set(500.5);
  const IByteChunk saved = Fresh();
  param(fader).Set(0.9);
  param(40).Set(0);
  param(5).Set(1.01);
  host->TakeMidi();
  EXPECT_EQ(plug().UnserializeState(saved, 0), saved.Size());
  EXPECT_DOUBLE_EQ(param(fader).Value(), 0.25);
  EXPECT_DOUBLE_EQ(param(40).Value(), 12);
  EXPECT_DOUBLE_EQ(param(5).Value(), 500.5);
  // The restored values are queued for the instrument and go out in the next block, ending like
  // the open burst.
  host->Process();
  const auto out = host->TakeMidi();
  ASSERT_FALSE(out.empty()) << "restored values go out to the instrument";
  EXPECT_EQ(Text(out.back()), product.lastOpenMsg);
}

TEST_P(StateTest, NameLongerThanTheChunkEmptiesNameAndZeroesFirstParameter) {
  param(0).Set(90);
  param(2).Set(0.5);
  IByteChunk c;
  const int32_t n = 1000;
  c.Put(&n);
  c.Resize(50);
  host->TakeMidi();
  // A name length of 1000 in a 50-byte chunk returns -1, empties the name and zeroes only
  // parameter 0.
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_STREQ(core().mStateName.Get(), "");
  EXPECT_DOUBLE_EQ(param(0).Value(), 0.0);
  EXPECT_DOUBLE_EQ(param(2).Value(), 0.5) << "the others keep their values";
  host->Process();
  EXPECT_FALSE(host->TakeMidi().empty()) << "everything is sent to the instrument";
}

TEST_P(StateTest, ChunkShorterThanALengthReadsNothing) {
  param(0).Set(45);
  IByteChunk c;
  c.Resize(3);
  // Three bytes cannot hold the 4-byte length. Unlike the 1000 case, parameter 0 is left
  // untouched. A negative start position also returns -1.
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_STREQ(core().mStateName.Get(), "");
  EXPECT_DOUBLE_EQ(param(0).Value(), 45);
  EXPECT_EQ(plug().UnserializeState(Fresh(), -5), -1);
}

TEST_P(StateTest, NegativeNameLengthReadsFromWhereItPoints) {
  IByteChunk c;
  const int32_t n = -4;
  c.Put(&n);
  const double v = 77;  // lands on parameter 0 when read from position 0
  c.Put(&v);
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_STREQ(core().mStateName.Get(), "");
  EXPECT_DOUBLE_EQ(param(0).Value(), 0.0) << "position 0 holds the length bytes, read as a tiny double";
  const int32_t far = -100;
  IByteChunk d;
  d.Put(&far);
  param(0).Set(10);
  // Worked example: start 0, plus 4 for the length, plus −100 gives −96.
  EXPECT_EQ(plug().UnserializeState(d, 0), -96) << "the negative position is the result";
  EXPECT_DOUBLE_EQ(param(0).Value(), 10) << "a negative position reads no parameter";
}

TEST_P(StateTest, LargestNameLengthStillZeroesTheFirstParameter) {
  param(0).Set(45);
  IByteChunk c;
  const int32_t n = INT32_MAX;
  c.Put(&n);
  c.PutBytes("12345678", 8);
  // Even the largest length behaves like the 1000 case: it returns -1 and zeroes parameter 0.
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_DOUBLE_EQ(param(0).Value(), 0.0);
}

TEST_P(StateTest, RestoreAtAnotherStartPosition) {
  const int last = def().numParams - 1;
  param(last).Set(param(last).GetMax());
  IByteChunk c;
  c.PutBytes("xyz", 3);
  plug().SerializeState(c);
  param(last).Set(param(last).GetMin());
  // The state is read from after the 3 prefix bytes. The returned end, 3 + FreshSize(), and the
  // last parameter's value confirm that every offset is shifted by the start.
  EXPECT_EQ(plug().UnserializeState(c, 3), 3 + FreshSize());
  EXPECT_DOUBLE_EQ(param(last).Value(), param(last).GetMax());
  EXPECT_STREQ(core().mStateName.Get(), "Default");
}

TEST_P(StateTest, HostSeesOneProgramNamedEmptyHoldingTheFreshState) {
  EXPECT_EQ(host->Effect()->numPrograms, 1);
  char name[64] = {};
  host->Dispatch(vst2::effGetProgramName, 0, 0, name);
  EXPECT_STREQ(name, "Empty");
  param(Fader(0)).Set(0.5);
  // Selecting program 0 restores the fresh state, so the fader returns to its default of 0.
  host->Dispatch(vst2::effSetProgram, 0, 0);
  EXPECT_DOUBLE_EQ(param(Fader(0)).Value(), 0.0) << "selecting the program restores the fresh state";
}

TEST_F(VeradonTest, VeradonAnswersEveryMessageWithoutTouchingTheName) {
  WDL_String name("New");
  // OnMessage returns true for this message but leaves the state name as it was.
  EXPECT_TRUE(plug().OnMessage(5, 5, 0, &name));
  EXPECT_STREQ(core().mStateName.Get(), "Default");
}

}  // namespace
