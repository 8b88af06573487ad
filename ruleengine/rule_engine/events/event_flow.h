#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

class C_Event;

// How events travel. An event is only lent: whoever needs it after the call makes a copy. A receiver may change it,
// as rules do, which relabel the event they pass on. Sources do not own their sinks. Nothing here is thread-safe.

class C_EventSink {
 public:
  virtual ~C_EventSink() = default;
  virtual void receive(C_Event& event) = 0;
};

class C_EventSource {
 public:
  virtual ~C_EventSource() = default;
  virtual void send(C_Event& event) = 0;
  // False when no place is free.
  virtual bool connect(C_EventSink& sink) = 0;
  virtual void disconnect(C_EventSink& sink) = 0;
};

// Sends on what it receives.
class C_EventForwarder : public C_EventSink, public C_EventSource {
 public:
  void receive(C_Event& event) override { send(event); }
};

// A forwarder (`Base` is C_EventForwarder or derives from it) that delivers to a member function of an owner instead
// of to a sink. Events are dropped until it is bound.
template <class Base, class Owner>
class C_SingleEventCallback : public Base {
 public:
  using Handler = void (Owner::*)(C_Event&);
  using Base::Base;

  void bind(Owner& owner, Handler handler) {
    m_callbackOwner = &owner;
    m_callbackHandler = handler;
  }

  void send(C_Event& event) override {
    if (m_callbackOwner != nullptr) (m_callbackOwner->*m_callbackHandler)(event);
  }
  bool connect(C_EventSink& /*sink*/) override { return false; }
  void disconnect(C_EventSink& /*sink*/) override {}

 private:
  Owner* m_callbackOwner = nullptr;
  Handler m_callbackHandler = nullptr;
};

// A source with places for `Count` sinks, which it serves in the order of their places.
template <size_t Count, class Base = C_EventSource>
class C_NCBEventSource : public Base {
 public:
  void send(C_Event& event) override {
    for (C_EventSink* sink : m_sinks) {
      if (sink != nullptr) sink->receive(event);
    }
  }
  bool connect(C_EventSink& sink) override { return replace(nullptr, &sink); }
  void disconnect(C_EventSink& sink) override { replace(&sink, nullptr); }

 private:
  bool replace(C_EventSink* from, C_EventSink* to) {
    const auto place = std::find(m_sinks.begin(), m_sinks.end(), from);
    if (place == m_sinks.end()) return false;
    *place = to;
    return true;
  }

  std::array<C_EventSink*, Count> m_sinks{};
};

template <class Base>
using C_SingleCBEventSource = C_NCBEventSource<1, Base>;
