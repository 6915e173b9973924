// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire's symptoms as a check list: each one's text, tick and greying.
#pragma once

#include <QAbstractListModel>

class Questionnaire;

class SymptomListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // A greyed-out symptom: still selectable, so its note can be read, but no longer tickable.
    static constexpr int GreyedRole = Qt::UserRole + 1;

    // Follows the questionnaire from now on; the questionnaire outlives the model.
    explicit SymptomListModel(Questionnaire& questionnaire, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display: the symptom's text; CheckState: its tick; GreyedRole: whether it is greyed out.
    QVariant data(const QModelIndex& index, int role) const override;
    // Every symptom is enabled and selectable; only one in use is checkable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick given or taken by the user goes to the questionnaire, which may refuse it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Questionnaire& m_questionnaire;
};
