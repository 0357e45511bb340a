// The services outside the program that the game reaches: the save store, the resource loader,
// the clock of the real date. The host plugs in the real ones (SQLite store, data folder, system
// clock); tests and scenarios plug in stand-ins. A missing service is an engine misuse and says
// how to fix it.
#pragma once

namespace engine {

class SaveStore;
class ResourceLoader;
class Clock;

class Services {
 public:
  static SaveStore& Save();
  static ResourceLoader& Resources();
  static engine::Clock& GetClock();
  static SaveStore* TrySave();

  static void SetSave(SaveStore* store);
  static void SetResources(ResourceLoader* loader);
  static void SetClock(engine::Clock* clock);
};

// App-level requests the game makes of its host.
class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();
};

// Layer names, as a project setting: layer indices 0..31 with names.
class LayerMask {
 public:
  // Returns the layer index of `name`, or -1 when no layer has that name.
  static int NameToLayer(const char* name);
  static const char* LayerToName(int layer);
  // Gives `name` the first free index (or its existing one) and returns it.
  static int Define(const char* name);
};

}  // namespace engine
