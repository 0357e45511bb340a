// The coin counter and the coin flights, built in code: the counter in the main panel (its coin
// icon is where flying coins land), the flight template the start-up clones under the UI root
// (a canvas over everything with the pool's coin), the rising coin-up label's template and the
// point the labels drift to.
#pragma once

namespace engine {
class GameObject;
class Scene;
class TemplateLibrary;
}  // namespace engine
class Controller;

namespace scene {

// Registers the flight template ("CoinsAnim/CurrencyAnim", with its coin "CoinsAnim/Coin") and
// the coin-up label ("CoinsAnim/CoinsUpItem") in `templates`, gives the controller the flight
// template as its CurrencyAnim, and puts "CoinsEndPoint" over the park's tram stop.
void BuildCoinFlights(engine::Scene& s, engine::TemplateLibrary& templates, Controller& controller);

// Builds the coin counter filling `slot` (the main panel's "CoinsSlot" in its top bar), the coin
// as tall as the slot:
//   CoinsCounter      the pill behind the counter
//     CoinsIcon       the coin (CoinsAnimTarget, Shake), with its Face and Mark
//     CoinsText       the balance (Text, CoinsText)
// Returns the CoinsCounter object.
engine::GameObject& BuildCoinCounter(engine::Scene& s, engine::GameObject& slot);

}  // namespace scene
