// A house leaving the street.
#include "game/city/CitysHouse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

// Switches the house off on contact with an object tagged kRemovalZoneTag; other contacts change
// nothing.
void CitysHouse::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(kRemovalZoneTag)) gameObject().SetActive(false);
}
