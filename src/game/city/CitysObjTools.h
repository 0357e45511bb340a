// The city's tool object, one per city: it makes the endless street out of block templates, owns
// the list of live blocks and of live payout labels, the order of the status tips shared by every
// block, and the city speed boost.
//
// The street: one block when the city first comes up, at x = 27 under Root; after that a new
// block each time a block leaves a spawn zone ("CreateCollision"), at x = 40 while any block is
// alive (at 27 again once none is); a block is removed when it leaves a removal zone
// ("UninstallCollison"). The blocks are named citys_0 .. citys_9, round and round. What carries
// the blocks through the zones is the scene's business.
//
// The boost runs the current vehicle's animation and the city's effects faster: while it runs
// the extra speed TempCitySpeed is set, the vehicle of the current tools level plays at
// QueueCount + 2.5 (QueueCount + 1 after it) and the character venue's effect for its level
// plays; the big kind also sets off the firework Maxparticle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"
#include "game/city/fireworksType.h"
#include "game/city/lvTypeL.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Template;
}  // namespace engine

class CitysObjTools : public engine::Component {
 public:
  // Where new blocks go under Root.
  static constexpr engine::Vector3 kFirstBlockPosition{27, -0.1512032f, 15.12845f};
  static constexpr engine::Vector3 kNextBlockPosition{40, -0.1512032f, 15.12845f};
  // Block names run citys_0 .. citys_9 and start over.
  static constexpr int kBlockNames = 10;

  // The live tool object: set on creation and whenever it is enabled.
  static CitysObjTools* Instances;
  // The extra speed of the pickup effects while a boost runs.
  static float TempCitySpeed;
  // True while the character venue's boost effect is stopped.
  static bool particleSystemTag;

  // Scene settings.
  engine::Ref<engine::GameObject> Root;  // the parent of the blocks
  engine::Ref<engine::ParticleSystem> Maxparticle;
  // One per tools level: index = tools level - 1. Entries may be empty.
  std::vector<engine::Ref<engine::Animator>> PlayerAnim;
  // The block templates.
  std::vector<const engine::Template*> CityObj;
  // One per level of the character venue.
  std::vector<lvTypeL> particleSystem;
  // The two mood pictures of the emoji effect on the street's figures: [0] when the garbage
  // level has reached the top, [1] otherwise.
  std::vector<std::string> emoji;

  // The live blocks, oldest first, and the live payout labels (a label's end event takes it off,
  // through AnimationEventsUtils).
  std::vector<engine::Ref<engine::GameObject>> CitysListPool;
  std::vector<engine::Ref<engine::GameObject>> NumberListPool;
  // The open tip ids in the order they were opened; shared by every tip group of the street.
  std::vector<int> ItemsTipsQueue;

  void Awake() override { Instances = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { InstancesCityObj(); }
  void OnDestroy() override;

  // Makes the next block.
  void InstancesCityObj();
  // Removes a block.
  void DestroyCityObj(engine::GameObject* _Obj);
  void AllCitySpeedOpen(fireworksType type);
  void AllCitySpeedClose();

  // The animator of the vehicle of the current tools level, or nullptr when that entry is empty
  // (or the level is outside the list).
  engine::Animator* CurrentPlayerAnim() const;

 private:
  // The character venue's boost effect for its current level, or nullptr.
  engine::ParticleSystem* CharacterEffect() const;

  int index = 0;
  // The payout labels' end event, heard while enabled.
  engine::Multicast<engine::GameObject&>::Handle labelEnds_ = 0;
};
