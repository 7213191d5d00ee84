#pragma once
// The scaffolding a store keeps for its tests: one record of counters and one
// of faults for the process, and the counting of the objects of each kind it
// has handed out and not yet taken back. Each store declares its own records
// (which objects it counts, which operations a test can make fail) and the
// functions that reach them; what every store does the same way is here.

namespace host {

// The process's one `Record`, a store's counters or its faults; a test starts
// afresh by assigning `{}` to it.
template <typename Record>
Record& ProcessWide() {
  static Record record;
  return record;
}

// Counts one live object in the field `Field` of the counters `Of` reaches,
// from its construction to its destruction, so that every way out of the
// code that made it takes the count back. It holds nothing: a member declared
// [[no_unique_address]] takes no room.
template <typename Counters, Counters& (*Of)(), int Counters::*Field>
class LiveCount {
 public:
  LiveCount() { ++(Of().*Field); }
  ~LiveCount() { --(Of().*Field); }
  LiveCount(const LiveCount&) = delete;
  LiveCount& operator=(const LiveCount&) = delete;
};

}  // namespace host
