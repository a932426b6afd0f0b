#pragma once

#include <type_traits>

#include "base/message.h"

namespace diadim {

// What a step is reading or computing, in the words a failure of that step
// would show, made only when the step fails: a step that succeeds, as nearly
// every one does, builds no message (no copy of a record's text, no list of
// arguments), which keeps a table of a thousand rows as cheap as its bytes.
// It refers to what it was given and so serves only as a parameter, for the
// one call it was made for; never keep it beyond that call.
class LazyMessage {
 public:
  // Not explicit, each of them: {MessageId::x}, a message or a lambda stands
  // where a LazyMessage is asked for.
  LazyMessage(MessageId id) : id_(id) {}

  LazyMessage(const Message& message) : source_(&message), make_(&copied) {}

  template <typename Make>
  requires std::is_invocable_r_v<Message, const Make&> LazyMessage(const Make& make)
      : source_(&make), make_(&madeBy<Make>) {}

  Message message() const { return make_ == nullptr ? Message{id_} : make_(source_); }

 private:
  static Message copied(const void* message) { return *static_cast<const Message*>(message); }

  template <typename Make>
  static Message madeBy(const void* make) {
    return (*static_cast<const Make*>(make))();
  }

  MessageId id_ = {};
  const void* source_ = nullptr;
  Message (*make_)(const void*) = nullptr;
};

}  // namespace diadim
