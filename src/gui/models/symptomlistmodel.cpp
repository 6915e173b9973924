// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire's symptoms as a check list: each one's text, tick and greying.
#include "models/symptomlistmodel.h"

#include "knowledge/symptoms.h"
#include "questionnaire/questionnaire.h"

// Adapts the questionnaire to a checkable list view and keeps no ticks of its own. A click enters
// through setData and is passed to the questionnaire; the row is announced as changed when
// tickChanged or greyingChanged comes back. Row numbers serve directly as symptom numbers, for the
// questionnaire and the catalogue alike.
SymptomListModel::SymptomListModel(Questionnaire& questionnaire, QObject* parent)
    : QAbstractListModel(parent), m_questionnaire(questionnaire) {
    // Each change on its own and named by its role, so that what listens can tell a tick from
    // a greying.
    connect(&questionnaire, &Questionnaire::tickChanged, this, [this](int symptom) {
        emit dataChanged(index(symptom), index(symptom), {Qt::CheckStateRole});
    });
    connect(&questionnaire, &Questionnaire::greyingChanged, this, [this](int symptom) {
        emit dataChanged(index(symptom), index(symptom), {GreyedRole});
    });
}

int SymptomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_questionnaire.symptomCount();
}

QVariant SymptomListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_questionnaire.symptomCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Knowledge::symptomCatalogue().value(index.row());
    case Qt::CheckStateRole:
        // Passed as a plain int, the form in which setData reads the state back with toInt().
        return static_cast<int>(m_questionnaire.isTicked(index.row()) ? Qt::Checked
                                                                      : Qt::Unchecked);
    case GreyedRole:
        return m_questionnaire.isGreyed(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags SymptomListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Qt's standard delegate ignores clicks on the box of an item without this flag.
    flags.setFlag(Qt::ItemIsUserCheckable, !m_questionnaire.isGreyed(index.row()));
    return flags;
}

bool SymptomListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    // Any state other than Qt::Checked, Qt::PartiallyChecked included, counts as taking the tick
    // away.
    return m_questionnaire.setTicked(index.row(), value.toInt() == Qt::Checked);
}
