#include <stdexcept>
#include <string>

#include "synth/race_style.h"
#include "synth/sounds.h"

namespace gh::synth {

// Each level races to the race tune in the mood of its place. Every field
// not named keeps the race music's own setting.

namespace {

RaceStyle churchyard() {  // dusk at the village church: the race tune with the organ in
  RaceStyle s;
  s.tempo = 136.0f;
  s.transpose = 2;
  s.organ = true;
  return s;
}

RaceStyle moor() {  // mist over the heather: a soft piped lead, echoing plucks, half time
  RaceStyle s;
  s.tempo = 116.0f;
  s.transpose = -2;
  s.short_form = true;
  s.lead_duty = 0.5f;
  s.lead_tone_hz = 2000.0f;
  s.doubling = false;
  s.arps = ArpVoice::kPluck;
  s.arp_eighths = true;
  s.bass_line = BassLine::kRoots;
  s.bass_voice = BassVoice::kUpright;
  s.groove = Groove::kHalfTime;
  s.room_size = 0.88f;
  s.room_db = -22.0f;
  return s;
}

RaceStyle marsh() {  // a swampy stomp: twanging guitar, walking bass, wet organ
  RaceStyle s;
  s.tempo = 100.0f;
  s.transpose = -5;
  s.swing = 0.5f;
  s.short_form = true;
  s.lead = LeadVoice::kTwang;
  s.lead_tone_hz = 2400.0f;
  s.doubling = false;
  s.arps = ArpVoice::kNone;
  s.organ = true;
  s.bass_line = BassLine::kWalking;
  s.bass_voice = BassVoice::kUpright;
  s.groove = Groove::kStomp;
  s.room_damping = 0.6f;
  return s;
}

RaceStyle city() {  // streets on fire: fast, harsh and galloping
  RaceStyle s;
  s.tempo = 164.0f;
  s.transpose = 3;
  s.lead_duty = 0.125f;
  s.lead_tone_hz = 4600.0f;
  s.groove = Groove::kGallop;
  s.room_size = 0.7f;
  return s;
}

RaceStyle frozen() {  // ice and bells: a high glassy lead over twinkling plucks
  RaceStyle s;
  s.tempo = 120.0f;
  s.transpose = -3;
  s.short_form = true;
  s.lead_duty = 0.5f;
  s.lead_octave = 1;
  s.lead_tone_hz = 5000.0f;
  s.doubling = false;
  s.arps = ArpVoice::kPluck;
  s.bass_line = BassLine::kRoots;
  s.groove = Groove::kHalfTime;
  s.room_size = 0.9f;
  s.room_damping = 0.2f;
  s.room_db = -21.0f;
  return s;
}

RaceStyle bones() {  // the desert: a swung twang over strummed chords
  RaceStyle s;
  s.tempo = 108.0f;
  s.transpose = 5;
  s.swing = 0.55f;
  s.short_form = true;
  s.lead = LeadVoice::kTwang;
  s.lead_tone_hz = 3200.0f;
  s.arps = ArpVoice::kNone;
  s.strum = true;
  s.bass_line = BassLine::kWalking;
  s.bass_voice = BassVoice::kUpright;
  s.groove = Groove::kShuffle;
  return s;
}

RaceStyle forest() {  // deep woods at night: the theremin over a dark organ
  RaceStyle s;
  s.tempo = 104.0f;
  s.transpose = -7;
  s.short_form = true;
  s.lead = LeadVoice::kTheremin;
  s.lead_octave = 1;
  s.lead_tone_hz = 3000.0f;
  s.doubling = false;
  s.arps = ArpVoice::kNone;
  s.organ = true;
  s.bass_line = BassLine::kRoots;
  s.bass_voice = BassVoice::kUpright;
  s.groove = Groove::kHalfTime;
  s.room_size = 0.9f;
  s.room_damping = 0.65f;
  s.room_db = -21.0f;
  return s;
}

RaceStyle scrapyard() {  // the machine shop: four on the floor and clanking metal
  RaceStyle s;
  s.tempo = 150.0f;
  s.transpose = 1;
  s.lead_tone_hz = 3200.0f;
  s.arp_eighths = true;
  s.groove = Groove::kFourFloor;
  s.room_size = 0.6f;
  s.room_db = -28.0f;
  return s;
}

RaceStyle ashfield() {  // smoking ground: war drums and a low growling lead
  RaceStyle s;
  s.tempo = 128.0f;
  s.transpose = -4;
  s.short_form = true;
  s.lead_duty = 0.125f;
  s.lead_octave = -1;
  s.lead_tone_hz = 2600.0f;
  s.doubling = false;
  s.organ = true;
  s.groove = Groove::kWarDrums;
  s.room_size = 0.86f;
  s.room_damping = 0.55f;
  return s;
}

RaceStyle necropolis() {  // the last city of the dead: everything at once, flat out
  RaceStyle s;
  s.tempo = 152.0f;
  s.organ = true;
  s.groove = Groove::kDriving;
  s.room_size = 0.85f;
  s.room_db = -23.0f;
  return s;
}

}  // namespace

RaceStyle level_style(int level) {
  switch (level) {
    case 1:
      return churchyard();
    case 2:
      return moor();
    case 3:
      return marsh();
    case 4:
      return city();
    case 5:
      return frozen();
    case 6:
      return bones();
    case 7:
      return forest();
    case 8:
      return scrapyard();
    case 9:
      return ashfield();
    case 10:
      return necropolis();
    default:
      break;
  }
  throw std::invalid_argument("no song for level " + std::to_string(level) + "; the levels are 1 to 10");
}

Samples level_music(int level) { return race_arrangement(level_style(level)); }

}  // namespace gh::synth
