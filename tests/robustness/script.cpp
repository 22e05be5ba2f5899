/*
 * Turns a script into a list of calls that own their arguments. The constructor reads the lines in
 * order, keeping the current settings and clock, and builds each frame at once, so a later line
 * changes no earlier frame. SetUp sets the properties and queues the model's replies, which the
 * calls rely on when they run.
 */
#include "script.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "scripted_frame.h"
#include "stand_in_model.h"

namespace tamb::test {
namespace {

constexpr size_t kMaxCalls = 150;

// The frame is shared because a std::function must be copyable, and its copies must keep the
// record alive.
HostCall Process(std::shared_ptr<const ScriptedFrame> frame) {
  return [frame](void* agent, QTambAgentOutArgs& out) {
    return orkoTambAgentProcess(agent, &frame->args(), &out);
  };
}

HostCall SetSwitch(Numbers numbers) {
  // The key goes at most one past kQParamRunEcho. It is read in its own statement, as the value is
  // the next number on the line.
  const int32_t key = numbers.Between(kQParamUnused, kQParamRunEcho + 1);
  return [key, value = numbers.Between(-1, 1)](void* agent, QTambAgentOutArgs&) mutable {
    return orkoTambAgentSetParam(agent, key, &value);
  };
}

HostCall SetDumpDir(std::string folder) {
  return [folder](void* agent, QTambAgentOutArgs&) mutable {
    return orkoTambAgentSetParam(agent, kQParamDumpDir, folder.data());
  };
}

int Init(void* agent, QTambAgentOutArgs&) {
  const QTambAgentInitArgs args{};
  return orkoTambAgentInit(agent, &args);
}

int Uninit(void* agent, QTambAgentOutArgs&) { return orkoTambAgentUninit(agent); }

}  // namespace

Script::Script(std::string_view text, std::string root) : folder(std::move(root)) {
  Settings settings;
  uint64_t clock = 1000000;  // Unsigned, as it may wrap around.
  calls.push_back(SetDumpDir(folder + "/dump"));
  while (!text.empty() && calls.size() < kMaxCalls) {
    std::string_view line = TakeUntil(text, "\n");
    const std::string name(TakeUntil(line, " "));
    Numbers numbers(line);
    if (name == "play") {
      // Cut to the calls still free: as the first line, "play 200 10" gives 149 frames, since the
      // dump call took one place. The count must be read before the step.
      int32_t frames = numbers.Between(0, static_cast<int32_t>(kMaxCalls - calls.size()));
      for (const int64_t step = numbers.Int(); frames > 0; --frames, clock += step)
        calls.push_back(
            Process(std::make_shared<ScriptedFrame>(settings, clock, folder + "/user")));
    } else if (name == "time") {
      numbers.Read(clock);
    } else if (name == "switch") {
      calls.push_back(SetSwitch(numbers));
    } else if (name == "init" || name == "uninit") {
      calls.emplace_back(name == "init" ? Init : Uninit);
    } else if (name == "reply") {
      std::string& reply = replies.emplace_back(line);
      std::replace(reply.begin(), reply.end(), '~', '\n');
    } else if (name == "chunk") {
      chunkBytes = numbers.Between(1, 1000);
    } else if (line.empty()) {
      settings.erase(name);
    } else {
      settings[name] = line;
    }
  }
  // The last such line counts. Without one, operator[] adds an empty text, which reads as 0.
  english = Numbers(settings["english"]).Int() != 0;
  logs = Numbers(settings["log"]).Int() != 0;
  dumps = Numbers(settings["dump"]).Int() != 0;
}

void Script::SetUp() const {
  setenv("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", logs ? "5" : "0", 1);
  // Arguments, pictures and the model's input.
  setenv("VENDOR_MBT_TAMBAGENT_DUMP", dumps ? "13" : "0", 1);
  orkoTambAgentSetLogLevel(nullptr, 0);  // Reads the property.

  stand_in_model::Reset();
  for (const std::string& text : replies)
    stand_in_model::QueueReply({text, stand_in_model::Outcome::kSucceed, {}, chunkBytes});
}

// The arguments point into this script's folder string, so the script must outlive them.
QTambAgentCreateArgs Script::CreateArgs() const {
  return {folder.c_str(), "script", folder.c_str(), true, english ? "en" : "zh"};
}

}  // namespace tamb::test
