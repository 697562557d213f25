// The road from the plug-in to a busy host: each block's events in one list
// in time order and inside the block, the link switched while entries are
// sent, and a plug-in closed on another thread while its timer ticks.
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include "framework/platform/PluginTimer.h"
#include "tests/core/InstrumentModel.h"
#include "tests/core/ProductFixture.h"

namespace {

class BusyHostTest : public ProductTest {
 protected:
  // The nth parameter that goes out as an NRPN.
  int NrpnParam(int nth) const {
    for (int p = 0; p < def().numParams; ++p) {
      const int number = def().midiCCNumber[p];
      if (def().midiCCKind[p] == kMidiKindNrpn && number >= 0 && number < kNumNrpnCapable &&
          def().nrpnCapableCC[number] == 1 && nth-- == 0)
        return p;
    }
    ADD_FAILURE() << product.name << " has too few NRPN parameters";
    return 0;
  }
  std::vector<IMidiMsg> NrpnOfParam(int p) { return Nrpn(def().midiCCNumber[p], core().DataByte(p)); }
};
FWK_OVER_ALL_PRODUCTS(BusyHostTest);

TEST_P(BusyHostTest, ABlockReachesTheHostAsOneListInTimeOrder) {
  const int a = NrpnParam(0), b = NrpnParam(1), fader = Fader(0);
  host->TakeMidi();
  host->Vst2().TakeEventListCount();
  host->Receive(At(40, 0x90, 60, 100));
  host->Receive(At(10, 0x91, 62, 90));
  host->Receive(At(25, 0x80, 60, 0));
  host->SetPlain(a, param(a).GetMin());
  host->SetPlain(b, param(b).GetMax());
  host->SetPlain(fader, 0.5);
  host->Process(64);

  std::vector<IMidiMsg> want = NrpnOfParam(a);
  for (const IMidiMsg& m : NrpnOfParam(b)) want.push_back(m);
  want.push_back(Own(0xB0, uint8_t(def().midiCCNumber[fader]), core().DataByte(fader)));
  want.push_back(At(10, 0x91, 62, 90));
  want.push_back(At(25, 0x80, 60, 0));
  want.push_back(At(40, 0x90, 60, 100));
  EXPECT_EQ(host->TakeMidi(), want);
  EXPECT_EQ(host->Vst2().TakeEventListCount(), 1);
}

struct LateNote {
  int frames;
  int delta;
  int lands;
};

TEST_P(BusyHostTest, ANoteAtOrPastTheBlocksEndGoesOnItsLastFrame) {
  const LateNote cases[] = {{64, 63, 63}, {64, 64, 63}, {64, 65, 63},    {64, INT_MAX, 63},
                            {1, 1, 0},    {0, 7, 0},    {512, 4096, 511}};
  for (const LateNote& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delta << " in a block of " << c.frames);
    host->TakeMidi();
    host->Receive(At(c.delta, 0x80, 60, 0));
    host->Receive(At(0, 0x90, 61, 1));
    host->Process(c.frames);
    EXPECT_EQ(host->TakeMidi(), (std::vector<IMidiMsg>{At(0, 0x90, 61, 1), At(c.lands, 0x80, 60, 0)}));
  }
}

// The instrument switches the link off with every block while another thread
// changes NRPN parameters and "Program", which switches it on: an entry goes
// out whole or not at all, so the instrument never hears a broken NRPN.
TEST_P(BusyHostTest, ALinkSwitchedWhileEntriesAreSentNeverBreaksAnNrpn) {
  const int a = NrpnParam(0), b = NrpnParam(1);
  const uint8_t otherMsb = uint8_t(product.bankSelectMsb == 5 ? 6 : 5);
  core().OnUIOpen();  // the link signal acts only while an editor is open
  host->TakeMidi();
  std::atomic<bool> started{false}, done{false};
  std::thread automation([&] {
    for (int i = 0; !done.load(); ++i) {
      host->SetParameter(a, static_cast<float>(i % 101) / 100.f);
      host->SetParameter(b, static_cast<float>((i * 3) % 101) / 100.f);
      host->SetParameter(kParamProgram, static_cast<float>(i % 7) / 127.f);
      started = true;
    }
  });
  while (!started.load()) std::this_thread::yield();
  // A bounded time rather than a count of blocks: the two threads' speeds
  // differ widely between builds (the thread sanitizer's among them).
  InstrumentModel heard;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < end) {
    host->Receive(At(0, 0xB0, 0, otherMsb));
    host->Process(16);
    heard.Hear(host->TakeMidi());
  }
  done = true;
  automation.join();
  host->Process();
  heard.Hear(host->TakeMidi());
  heard.End();
  EXPECT_EQ(heard.faults.size(), 0u) << (heard.faults.empty() ? "" : heard.faults[0]);
  core().OnUIClose();
}

// The host's user-interface thread makes the plug-in and ticks every timer;
// the host closes it on its audio thread meanwhile. The timer stops, and a
// tick in progress ends, before anything of the plug-in goes (the address
// and thread sanitizers see any tick on a half-destroyed plug-in).
TEST_P(BusyHostTest, APlugInClosedOnAnotherThreadWhileItsTimerTicks) {
  host.reset();
  for (int round = 0; round < 40; ++round) {
    std::unique_ptr<TestHost> closing;
    std::atomic<bool> made{false}, closed{false};
    std::thread ui([&] {
      closing = product.make();
      closing->Plug<ProductCore>().OnUIOpen();
      made = true;
      while (!closed.load()) fwk::RunDuePluginTimers(true);
    });
    while (!made.load()) std::this_thread::yield();
    ProductCore& plug = closing->Plug<ProductCore>();
    plug.SetMidiActive(true);
    for (int i = 0; i < 20; ++i) {
      closing->Receive(At(i, 0x90, uint8_t(60 + i), 100));  // to the monitor
      closing->Receive(At(0, 0xB0, 32, uint8_t(i % 2)));    // a panel effect
      closing->Process(32);
    }
    closing->Vst2().Close();
    closed = true;
    ui.join();
    closing.reset();
  }
  Restart();
}

}  // namespace
