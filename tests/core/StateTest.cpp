// The serialised state and the host's single program.
#include <cstring>

#include "tests/core/VeradonFixture.h"

namespace {

class StateTest : public VeradonTest {
 protected:
  IByteChunk Fresh() {
    IByteChunk c;
    EXPECT_TRUE(plug().SerializeState(c));
    return c;
  }
};

TEST_F(StateTest, NewInstanceStateIsNameThenEveryDefault) {
  const IByteChunk c = Fresh();
  ASSERT_EQ(c.Size(), 923);
  int32_t n = 0;
  c.Get(&n, 0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(std::memcmp(c.GetData() + 4, "Default", 7), 0);
  double v = 0;
  c.Get(&v, 11 + 27 * 8);
  EXPECT_DOUBLE_EQ(v, 100.0 / 127) << "values are plain, in index order";
  EXPECT_EQ(plug().UnserializeState(c, 0), 923);
}

TEST_F(StateTest, RoundTripRestoresValuesAndSendsThem) {
  param(67).Set(0.25);
  param(40).Set(12);
  param(5).Set(500.5);
  const IByteChunk saved = Fresh();
  param(67).Set(0.9);
  param(40).Set(0);
  param(5).Set(1.01);
  host->TakeMidi();
  EXPECT_EQ(plug().UnserializeState(saved, 0), saved.Size());
  EXPECT_DOUBLE_EQ(param(67).Value(), 0.25);
  EXPECT_DOUBLE_EQ(param(40).Value(), 12);
  EXPECT_DOUBLE_EQ(param(5).Value(), 500.5);
  host->Process();
  const auto out = host->TakeMidi();
  ASSERT_FALSE(out.empty()) << "restored values go out to the instrument";
  EXPECT_EQ(out.back(), Own(0xB0, 96, 0));
}

TEST_F(StateTest, NameLongerThanTheChunkEmptiesNameAndZeroesFirstParameter) {
  param(0).Set(90);
  param(2).Set(0.5);
  IByteChunk c;
  const int32_t n = 1000;
  c.Put(&n);
  c.Resize(50);
  host->TakeMidi();
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_STREQ(core().mStateName.Get(), "");
  EXPECT_DOUBLE_EQ(param(0).Value(), 0.0);
  EXPECT_DOUBLE_EQ(param(2).Value(), 0.5) << "the others keep their values";
  host->Process();
  EXPECT_FALSE(host->TakeMidi().empty()) << "everything is sent to the instrument";
}

TEST_F(StateTest, ChunkShorterThanALengthReadsNothing) {
  param(0).Set(45);
  IByteChunk c;
  c.Resize(3);
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_STREQ(core().mStateName.Get(), "");
  EXPECT_DOUBLE_EQ(param(0).Value(), 45);
  EXPECT_EQ(plug().UnserializeState(Fresh(), -5), -1);
}

TEST_F(StateTest, NegativeNameLengthReadsFromWhereItPoints) {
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
  EXPECT_EQ(plug().UnserializeState(d, 0), -96) << "the negative position is the result";
  EXPECT_DOUBLE_EQ(param(0).Value(), 10) << "a negative position reads no parameter";
}

TEST_F(StateTest, LargestNameLengthStillZeroesTheFirstParameter) {
  param(0).Set(45);
  IByteChunk c;
  const int32_t n = INT32_MAX;
  c.Put(&n);
  c.PutBytes("12345678", 8);
  EXPECT_EQ(plug().UnserializeState(c, 0), -1);
  EXPECT_DOUBLE_EQ(param(0).Value(), 0.0);
}

TEST_F(StateTest, RestoreAtAnotherStartPosition) {
  param(91).Set(0.75);
  IByteChunk c;
  c.PutBytes("xyz", 3);
  plug().SerializeState(c);
  param(91).Set(0);
  EXPECT_EQ(plug().UnserializeState(c, 3), 926);
  EXPECT_DOUBLE_EQ(param(91).Value(), 0.75);
  EXPECT_STREQ(core().mStateName.Get(), "Default");
}

TEST_F(StateTest, HostSeesOneProgramNamedEmptyHoldingTheFreshState) {
  EXPECT_EQ(host->Effect()->numPrograms, 1);
  char name[64] = {};
  host->Dispatch(vst2::effGetProgramName, 0, 0, name);
  EXPECT_STREQ(name, "Empty");
  param(67).Set(0.5);
  host->Dispatch(vst2::effSetProgram, 0, 0);
  EXPECT_DOUBLE_EQ(param(67).Value(), 0.0) << "selecting the program restores the fresh state";
}

TEST_F(StateTest, VeradonAnswersEveryMessageWithoutTouchingTheName) {
  WDL_String name("New");
  EXPECT_TRUE(plug().OnMessage(5, 5, 0, &name));
  EXPECT_STREQ(core().mStateName.Get(), "Default");
}

}  // namespace
