// How a particle system's particles look: their material (its main texture is the particle
// picture, which an effect may swap, e.g. a mood emoji). Sits beside the ParticleSystem.
#pragma once

#include "engine/present/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
