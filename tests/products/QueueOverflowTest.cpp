// The open burst and several parameter sweeps before the first block: more
// than the outgoing queue holds. Whatever had to wait, the stream carries no
// cut NRPN and leaves every controller at its parameter's value.
#include <cmath>

#include "tests/core/InstrumentModel.h"
#include "tests/products/ProductTable.h"

namespace {

class QueueOverflow : public ::testing::TestWithParam<ProductCase> {
 protected:
  void SetUp() override {
    host = GetParam().make();
    core().SetMidiActive(true);  // Veradon's flag outlives instances
  }
  void TearDown() override { core().SetMidiActive(true); }
  ProductCore& core() { return GetParam().core(*host); }

  std::unique_ptr<TestHost> host;
};

TEST_P(QueueOverflow, EveryControllerEndsAtItsParametersValue) {
  const int n = GetParam().numParams;
  host->Dispatch(vst2::effOpen);
  for (int sweep = 0; sweep < 12; ++sweep)
    for (int p = 0; p < n; ++p)
      host->SetParameter(p, static_cast<float>(std::fmod(0.123 + 0.371 * sweep + 0.07 * p, 1.0)));
  ASSERT_GT(core().Outgoing().RefusedCount(), 0u) << "the queue must have overflowed";

  host->Process();
  host->Process();
  InstrumentModel heard;
  heard.Hear(host->TakeMidi());
  heard.End();
  EXPECT_EQ(heard.faults, std::vector<std::string>{});
  EXPECT_EQ(heard.Mismatches(core()), std::vector<std::string>{});
  EXPECT_EQ(core().Outgoing().PendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllProducts, QueueOverflow, ::testing::ValuesIn(Products()),
                         [](const ::testing::TestParamInfo<ProductCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
