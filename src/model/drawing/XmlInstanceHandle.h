// The instance registry of an XML output run as the model holds it: a handle it gets from the
// form-item services (NewXmlInstanceList) and passes back to them. The forms library's
// kXmlInstanceHandle is the one class built on it.
#pragma once

class kXmlInstanceHandle {
 protected:
  kXmlInstanceHandle() = default;
  ~kXmlInstanceHandle() = default;

 public:
  kXmlInstanceHandle(const kXmlInstanceHandle&) = delete;
  kXmlInstanceHandle& operator=(const kXmlInstanceHandle&) = delete;
};
