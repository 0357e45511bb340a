// The native plugin requests, one wrapper per plugin method.
#include "game/platform/SDKFactory.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/StaticRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "game/platform/PlatformTrace.h"

std::shared_ptr<SDKFactory> SDKFactory::Singleton;
ENGINE_STATIC_RESET(SDKFactory_Singleton, [] { SDKFactory::Singleton.reset(); });

namespace {
// The guard of the wrappers that must never fail outward. The name is the plugin platform's
// old one; the trace keeps it so device logs read the same.
template <class Fn>
void Guarded(Fn&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    PlatformTrace(std::string("Solim Call WP8: ") + e.what());
  } catch (...) {
    PlatformTrace("Solim Call WP8: unknown failure");
  }
}
}  // namespace

std::shared_ptr<SDKFactory> SDKFactory::Instance() {
  Singleton = std::make_shared<SDKFactory>();
  return Singleton;
}

void SDKFactory::Awake() {
  PlatformTrace("SDKFactory awake");
}

void SDKFactory::GetFunction(SDKTYPE sdktype, std::optional<std::string> strParam) {
  switch (sdktype) {
    case SDKTYPE::INITSDK:
      InitGameAllSDK();
      break;
    case SDKTYPE::GAMETYPE:
      GetGameType();
      break;
    case SDKTYPE::POPAD:
      PopAD();
      break;
    case SDKTYPE::BANNERAD:
      BannerAD();
      break;
    case SDKTYPE::CLOSEBANNERAD:
      CloseBannerAD();
      break;
    case SDKTYPE::GETVIDEOAD:
      GetVideoAD();
      break;
    case SDKTYPE::PLAYVIDEOAD:
      PlayVideoAD();
      break;
    case SDKTYPE::EXITAPP:
      ExitApp();
      break;
    case SDKTYPE::SHARECIRCLE:
      ShareCircle(std::move(strParam));
      break;
    case SDKTYPE::EVENT:  // events go to analytics, not to the plugin
    default:
      break;
  }
}

void SDKFactory::AndroidPlugin(std::string_view funcName, const engine::JavaArgs& obj) {
  // Synchronous, result ignored. A plugin that is missing or fails must not stop the game.
  try {
    engine::PlatformServices::Java().CallStatic(SDK_JAVA_CLASS, funcName, obj);
  } catch (const std::exception& e) {
    PlatformTrace(std::string("Solim Call Android: ") + e.what());
  } catch (...) {
    PlatformTrace("Solim Call Android: unknown failure");
  }
}

void SDKFactory::InitGameAllSDK() {
  // The plugin sets itself up; the game only notes that it got this far.
  Guarded([] { PlatformTrace("Solim Call Android InitGameAllSDK"); });
}

void SDKFactory::GetGameType() {
  Guarded([] {
    PlatformTrace("Solim Call Android GetGameType");
    PlatformTrace("GetGameType");
    AndroidPlugin("Android_GetGameType", {});
  });
}

void SDKFactory::PopAD() {
  PlatformTrace("Solim Call Android PopAD");
  AndroidPlugin("Android_PopAD", {});
}

void SDKFactory::BannerAD() {
  PlatformTrace("Solim Call Android BannerAD");
  AndroidPlugin("Android_BannerAD", {});
}

void SDKFactory::CloseBannerAD() {
  PlatformTrace("Solim Call Android BannerAD Close");
  AndroidPlugin("Android_CloseBannerAD", {});
}

void SDKFactory::GetVideoAD() {
  PlatformTrace("Solim Call Android VideoAD");
  AndroidPlugin("Android_GetVideoAD", {});
}

void SDKFactory::PlayVideoAD() {
  PlatformTrace("Solim Call Android PlayVideoAD");
  AndroidPlugin("Android_PlayVideoAD", {});
}

void SDKFactory::ExitApp() {
  PlatformTrace("Solim Call Android ExitApp");
  AndroidPlugin("Android_ExitApp", {});
}

void SDKFactory::ShareCircle(std::optional<std::string> strParam) {
  // An absent text goes to the plugin as Java's null.
  AndroidPlugin("Android_ShareCircle", {std::move(strParam)});
}

void SDKFactory::Notice() {
  PlatformTrace("Solim Call Android Notice");
  AndroidPlugin("Android_Notice", {});
}
