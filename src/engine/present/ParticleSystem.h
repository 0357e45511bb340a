// The state of a particle effect: playing, paused or stopped, and how far it has got. The
// renderer draws particles from it; the rules only play, stop and clear effects and ask whether
// one has finished.
//
// An effect emits for main.duration seconds of its own time, which runs at
// main.simulationSpeed times the game's. Unless it loops it then stops by itself. Play on a
// playing effect carries on (it does not restart); Play on a paused one resumes it; Play on a
// stopped one starts it from the beginning. Play, Stop, Pause and Clear act on the effects on
// child objects too unless asked not to, so a composite effect behaves as one. An effect on an
// inactive object cannot play: Play is ignored there, switching the object off stops and clears
// it, and with main.playOnAwake it starts each time its object becomes active.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How an effect's particles fly, for the renderer: a spray thrown up and slowed by the air, smoke
// that rises and spreads as it fades, a firework's burst in every direction that falls, or a
// splash of water drops thrown up and out that fall back down.
enum class ParticleStyle : std::uint8_t { Spray, Smoke, Firework, Splash };

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    // Its time runs this many times as fast as the game's; 0 freezes it.
    float simulationSpeed = 1;
    // Look, for the renderer.
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 1000;
    ParticleStyle style = ParticleStyle::Spray;
  };
  MainModule main;

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Removes the particles shown so far; a playing effect goes on emitting.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }

  float playbackSpeed() const { return main.simulationSpeed; }
  void SetPlaybackSpeed(float speed) { main.simulationSpeed = speed; }

  // Position in the current cycle, 0..duration.
  float time() const { return time_; }
  // Effect seconds since it was last started from stopped; the renderer animates from this.
  float elapsed() const { return elapsed_; }
  // Effect seconds since the start or the last Clear: particles older than that are gone.
  float sinceClear() const { return sinceClear_; }
  // Times it was started from stopped, so a renderer can tell a restart from a long run.
  std::int64_t playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the presentation system once a frame with the game's dt.
  void Advance(float dt);

 private:
  enum class State { Stopped, Playing, Paused };
  void PlaySelf();
  void PauseSelf();
  void StopSelf();
  void ClearSelf();
  template <class Fn>
  void ForTree(bool withChildren, Fn fn);

  State state_ = State::Stopped;
  float time_ = 0;
  float elapsed_ = 0;
  float sinceClear_ = 0;
  std::int64_t playCount_ = 0;
};

}  // namespace engine
