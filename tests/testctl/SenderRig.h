#pragma once
// What the parts of test control stand on in their own tests, without the window: the link
// on virtual time and the fake port, open and taken as answering; the readings request and
// the settings sender over their own controls, holding the items and values the window's
// layout gives them (no standard chosen, the test method not yet set).

#include "link/LinkRig.h"
#include "platform/RadioGroup.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/SettingsSender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace testctl_testing {

struct SenderRig : testing_support::LinkRig {
  QWidget root;
  template <class W>
  W* make() {
    return new W(&root);
  }
  QComboBox* list(const QStringList& items, int index) {
    auto* l = make<QComboBox>();
    l->addItems(items);
    l->setCurrentIndex(index);
    return l;
  }
  QLineEdit* edit(const char* text) {
    auto* e = make<QLineEdit>();
    e->setText(QString::fromLatin1(text));
    return e;
  }
  platform::RadioGroup* group(const QStringList& items, int index) {
    auto* g = make<platform::RadioGroup>();
    g->setItems(items);
    g->setItemIndex(index);
    return g;
  }

  QComboBox* ComboBox1 = list({"EN61000-3-2:2019 (Harmonics)", "EN61000-3-3:2013 (Flicker & Voltage Variations)"}, -1);
  platform::RadioGroup* RadioGroup1 = group({"Waveform", "Histogram", "Table"}, 0);
  platform::RadioGroup* RadioGroup2 = group({"Wave Form", "Voltage Fluctuations", "Flicker Tables", "Manual Switching"},
                                            0);
  QComboBox* ComboBox3 = list({"A", "B", "C", "D"}, 0);
  QComboBox* ComboBox8 = list({"Standard (>25W) to Table 2", "<= 25W  by Harmonics to Table 3", "<= 25W by Waveform"},
                              -1);
  QCheckBox* CheckBox1 = make<QCheckBox>();
  QLineEdit* Edit14 = edit("10");
  QLineEdit* Edit15 = edit("0.9");
  QCheckBox* CheckBox2 = make<QCheckBox>();
  QLineEdit* Edit5 = edit("10.0");
  QCheckBox* CheckBox9 = make<QCheckBox>();
  QLineEdit* Edit6 = edit("0");
  QLineEdit* Edit3 = edit("5");
  QComboBox* ComboBox7 = list({"75", "25"}, 0);
  QCheckBox* CheckBox4 = make<QCheckBox>();
  QComboBox* ComboBox4 = list({"EN61000-4-7:1993", "EN61000-4-7:2002"}, -1);
  QComboBox* ComboBox2 = list({"4%", "5.33%", "6%", "7%"}, 0);
  QLineEdit* Edit2 = edit("3.3");
  QComboBox* ComboBox5 = list({"3.3% for 500 ms", "3.0% for 200 ms", "4.0% for 200 ms"}, 0);
  QCheckBox* CheckBox5 = make<QCheckBox>();
  platform::RadioGroup* RadioGroup11 = group({"Voltage", "Current"}, 0);
  QComboBox* ComboBox6 = list({"0.400 +j 0.250 Ohms"}, 0);
  QLineEdit* Edit13 = edit("230");
  platform::RadioGroup* RadioGroup5 = group({"50 Hz", "60 Hz"}, 0);

  testctl::ReadingsRequest readings{{ComboBox1, RadioGroup1, RadioGroup2}, link};
  testctl::SettingsSender sender{
      {ComboBox1, ComboBox3, ComboBox8,    CheckBox1, Edit14,    Edit15,     CheckBox2, Edit5,
       CheckBox9, Edit6,     Edit3,        ComboBox7, CheckBox4, ComboBox4,  ComboBox2, Edit2,
       ComboBox5, CheckBox5, RadioGroup11, ComboBox6, Edit13,    RadioGroup5},
      link,
      readings,
      guard};

  SenderRig() {
    port.addDevice(1);
    link.OpenComPort(1);
    link.Connected = true;
    port.takeWritten();
  }
  // The commands written since the last call, run together.
  QByteArray sent() {
    scheduler.runPending();
    return port.takeWritten();
  }
};

}  // namespace testctl_testing
