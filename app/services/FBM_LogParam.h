#pragma once
#include <string>

#include "platform/backend/Analytics.h"

namespace game {

// A typed analytics parameter of the small logging kit: its log text "[name:value]", its value
// as text and the service parameter it sends.
class FBM_LogParam {
 public:
  explicit FBM_LogParam(std::string paramName = {}) : ParamName(std::move(paramName)) {}
  virtual ~FBM_LogParam() = default;
  virtual std::string ToString() const { return "Error"; }
  virtual std::string GetValue() const { return "error"; }
  virtual platform::AnalyticsParameter GetFBParameter() const { return {"Error", "Error"}; }

  std::string ParamName;

 protected:
  std::string toStringFormat(const std::string& val) const { return "[" + ParamName + ":" + val + "]"; }
};

class LogParamString : public FBM_LogParam {
 public:
  LogParamString(std::string paramName, std::string val)
      : FBM_LogParam(std::move(paramName)), val_(std::move(val)) {}
  std::string ToString() const override { return toStringFormat(GetValue()); }
  std::string GetValue() const override { return val_; }
  platform::AnalyticsParameter GetFBParameter() const override { return {ParamName, val_}; }

 private:
  std::string val_;
};

// Shown without decimals, sent as the unrounded number.
class LogParamInt : public FBM_LogParam {
 public:
  LogParamInt(std::string paramName, float val) : FBM_LogParam(std::move(paramName)), val_(val) {}
  std::string ToString() const override { return toStringFormat(GetValue()); }
  std::string GetValue() const override;
  platform::AnalyticsParameter GetFBParameter() const override {
    return {ParamName, static_cast<double>(val_)};
  }

 private:
  float val_;
};

// Sent as text: the general format when howManyDecimals is negative, else that many decimals.
class LogParamFloat : public FBM_LogParam {
 public:
  LogParamFloat(std::string paramName, float val, int howManyDecimals);
  std::string ToString() const override { return toStringFormat(GetValue()); }
  std::string GetValue() const override { return text_; }
  platform::AnalyticsParameter GetFBParameter() const override { return {ParamName, text_}; }

 private:
  std::string text_;
};

// Sent as a number, rounded half-to-even to howManyDecimals (0 to 15); unrounded when negative.
class LogParamDouble : public FBM_LogParam {
 public:
  LogParamDouble(std::string paramName, double val, int howManyDecimals);
  std::string ToString() const override { return toStringFormat(GetValue()); }
  std::string GetValue() const override;
  platform::AnalyticsParameter GetFBParameter() const override { return {ParamName, val_}; }
  double Value() const { return val_; }

 private:
  double val_;
};

}  // namespace game
