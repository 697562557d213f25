/*
 * Translates between the tests' types and the shared host: incoming MIDI goes to the plug-in as a
 * one-event batch, events it hands back are narrowed to MIDI as IMidiMsg, and host calls are
 * narrowed to automation.
 */
#include "tests/support/TestHost.h"

#include <string>

namespace {
// Drops non-MIDI events; deltaFrames becomes the message offset.
std::vector<IMidiMsg> MidiOf(const std::vector<Host::OutEvent>& events) {
  std::vector<IMidiMsg> out;
  for (const Host::OutEvent& e : events)
    if (e.type == vst2::kEventTypeMidi) out.emplace_back(e.deltaFrames, e.midi[0], e.midi[1], e.midi[2]);
  return out;
}
}  // namespace

TestHost::TestHost(const Host::Entry& entry) {
  std::string error;
  mHost = Host::Create(entry, error);
}

void TestHost::Open() {
  Dispatch(vst2::effOpen);
  Process();
}

void TestHost::SetPlain(int index, double plain) {
  const IParam* p = Base().GetParam(index);
  // Maps the plain value through the parameter's own normalization, then takes the same host path
  // as SetParameter.
  SetParameter(index, static_cast<float>(p->ToNormalized(plain)));
}

void TestHost::Receive(const IMidiMsg& msg) {
  Host::OutEvent ev;
  ev.type = vst2::kEventTypeMidi;
  ev.deltaFrames = msg.mOffset;
  ev.midi[0] = msg.mStatus;
  ev.midi[1] = msg.mData1;
  ev.midi[2] = msg.mData2;
  mHost->SendEvents({ev});
}

std::vector<IMidiMsg> TestHost::TakeMidi() { return MidiOf(mHost->TakeEvents()); }

std::vector<IMidiMsg> TestHost::Midi() const { return MidiOf(mHost->Events()); }

std::vector<TestHost::Automation> TestHost::TakeAutomation() {
  std::vector<Automation> out;
  for (const Host::HostCall& c : mHost->TakeCalls())
    if (c.opcode == vst2::audioMasterAutomate) out.push_back(Automation{c.index, c.opt});
  return out;
}
