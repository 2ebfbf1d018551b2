#pragma once
// What the host does with the key events the cockpit's radio, transponder,
// course and autobrake writers send: each sets the host variable it names.
namespace host {

class SimHost;

// Adds the effects to the host's simulation; call once per host.
void addWriterEventEffects(SimHost& host);

}  // namespace host
