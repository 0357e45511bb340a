// The platform bridges' trace channel.
#include "game/platform/PlatformTrace.h"

#include "engine/platform/PlatformServices.h"
#include "engine/platform/TraceRecorder.h"
#include "game/frame/Logger.h"

// Sends each line to the logger, then to the recorder's "trace" channel; with no recorder,
// PlatformRecord drops the entry.
void PlatformTrace(std::string_view text) {
  Logger::LogError(text);
  PlatformRecord("trace", text);
}

void PlatformRecord(std::string_view channel, std::string_view text) {
  if (engine::TraceRecorder* rec = engine::PlatformServices::Traces()) rec->Write(channel, text);
}
