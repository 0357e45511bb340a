// The bridge from the game to the publisher's native plugin on the phone: a Java class whose
// static methods the game calls by name through the OS Java bridge. The plugin answers, where
// it answers at all, with named messages to the hub's scene object (see SolimHelper).
//
// Nothing here may disturb the game: a missing class (any system but the phone, or a build
// without the plugin), a missing method or a failure inside the plugin is caught and traced,
// and the caller goes on as if the call had worked. Without the plugin every request is a
// traced no-op.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"

class SDKFactory : public engine::Component {
 public:
  enum class SDKTYPE : std::int32_t {
    INITSDK,
    GAMETYPE,
    POPAD,
    BANNERAD,
    CLOSEBANNERAD,
    GETVIDEOAD,
    PLAYVIDEOAD,
    EVENT,
    EXITAPP,
    SHARECIRCLE,
  };

  // The fully qualified name of the plugin's Java class.
  static constexpr const char* SDK_JAVA_CLASS = "com.ombrik.helper.KavoPlugin";

  // The bridge object made last by Instance().
  static std::shared_ptr<SDKFactory> Singleton;

  // A new bridge object on every call, kept in Singleton. A bridge carries no data, so any
  // instance serves; the shared pointer keeps an earlier one alive for whoever still holds it.
  static std::shared_ptr<SDKFactory> Instance();

  // Dispatches one request to the plugin; `strParam` is only used by SHARECIRCLE.
  void GetFunction(SDKTYPE sdktype, std::optional<std::string> strParam = std::nullopt);

  // Calls the plugin's static method `funcName` with `obj`; failures are caught and traced.
  static void AndroidPlugin(std::string_view funcName, const engine::JavaArgs& obj);

  // Placed in a scene, the bridge says it is there.
  void Awake() override;

 private:
  void InitGameAllSDK();
  void GetGameType();
  void PopAD();
  void BannerAD();
  void CloseBannerAD();
  void GetVideoAD();
  void PlayVideoAD();
  void ExitApp();
  void ShareCircle(std::optional<std::string> strParam);
  // The plugin's notice function; no request leads here yet.
  void Notice();
};
