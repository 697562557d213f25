#pragma once
// The instrument as it hears the plug-in's stream: the last value of every
// controller and NRPN, and every place where an NRPN was cut or interleaved.
#include <map>
#include <string>
#include <vector>

#include "core/ProductCore.h"
#include "framework/plugin/IMidiMsg.h"

struct InstrumentModel {
  std::map<int, int> cc;    // controller -> value
  std::map<int, int> nrpn;  // parameter number -> value
  std::vector<std::string> faults;

  void Hear(const std::vector<IMidiMsg>& msgs) {
    for (const IMidiMsg& m : msgs) Hear(m);
  }
  void Hear(const IMidiMsg& m) {
    const int at = mHeard++;
    auto fault = [&](const char* what) { faults.push_back(std::string(what) + " at " + std::to_string(at)); };
    if ((m.mStatus & 0xF0) != 0xB0) {
      if (mStep != 0) fault("other message inside an NRPN");
      mStep = 0;
      return;
    }
    switch (m.mData1) {
      case 99:
        if (mStep != 0) fault("CC 99 inside an NRPN");
        mStep = 1;
        return;
      case 98:
        if (mStep != 1) fault("CC 98 without CC 99");
        mNumber = m.mData2;
        mStep = 2;
        return;
      case 6:
        if (mStep != 2) fault("CC 6 without CC 99/98");
        mStep = 3;
        return;
      case 38:
        if (mStep != 3) fault("CC 38 without CC 6");
        nrpn[mNumber] = m.mData2;
        mStep = 0;
        return;
      default:
        if (mStep != 0) fault("other CC inside an NRPN");
        mStep = 0;
        cc[m.mData1] = m.mData2;
    }
  }
  // At the end of the stream.
  void End() {
    if (mStep != 0) faults.push_back("the stream ends inside an NRPN");
  }

  // Parameters whose controller or NRPN does not hold the parameter's value,
  // as "index name: heard x, panel y".
  std::vector<std::string> Mismatches(ProductCore& core) const {
    std::vector<std::string> out;
    const ProductDefinition& def = core.Def();
    for (int p = 0; p < def.numParams; ++p) {
      const int number = def.midiCCNumber[p];
      if (number < 0) continue;
      const auto& heard = def.midiCCKind[p] == kMidiKindNrpn ? nrpn : cc;
      const auto it = heard.find(number);
      const int want = core.DataByte(p);
      if (it == heard.end() || it->second != want)
        out.push_back(std::to_string(p) + " " + def.params[p].name + ": heard " +
                      (it == heard.end() ? std::string("nothing") : std::to_string(it->second)) + ", panel " +
                      std::to_string(want));
    }
    return out;
  }

 private:
  int mStep = 0;
  int mNumber = -1;
  int mHeard = 0;
};
