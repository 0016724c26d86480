#include "changes/ui/ChangeFillPanel.h"

#include "widgets/EnterToTab.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pelmora::changes::ui {

namespace {

QComboBox* listBox(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* limitBox(const char* name)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    new widgets::KeyFilter(box, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
    return box;
}

} // namespace

ChangeFillPanel::ChangeFillPanel(QWidget* parent) : QWidget(parent)
{
    db_result = listBox("db_result");
    db_unit = listBox("db_unit");
    txt_lod = limitBox("txt_lod");
    txt_loq = limitBox("txt_loq");
    msk_com_date = new QLineEdit;
    msk_com_date->setObjectName(QStringLiteral("msk_com_date"));
    widgets::SetUpMaskedBox(msk_com_date, widgets::kDateMask);
    db_method = listBox("db_method");
    txt_note = new QPlainTextEdit;
    txt_note->setObjectName(QStringLiteral("txt_note"));
    txt_note->setTabChangesFocus(true);
    txt_note->setFixedHeight(48);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<const char*, QWidget*>> fields{
        {"Result", db_result}, {"Unit", db_unit}, {"LOD", txt_lod}, {"LOQ", txt_loq},
        {"Commenced Date", msk_com_date}, {"Method", db_method}};
    int column = 0;
    for (const auto& [label, field] : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(label)), 0, column);
        grid->addWidget(field, 1, column);
        ++column;
    }
    grid->addWidget(new QLabel(QStringLiteral("Note")), 0, column);
    grid->addWidget(txt_note, 1, column, 2, 1);
    grid->setColumnStretch(column, 2);
    grid->setColumnStretch(5, 1);

    auto* enterToTab = new widgets::EnterToTab(this);
    enterToTab->watch(msk_com_date);
}

void ChangeFillPanel::setLists(const QStringList& resultWords, const QStringList& unitNames, const QStringList& methodEntries)
{
    db_result->clear();
    db_result->addItems(resultWords);
    db_result->setCurrentIndex(-1);
    db_unit->clear();
    db_unit->addItem(QStringLiteral("[default]"));
    db_unit->addItems(unitNames);
    db_unit->setCurrentIndex(-1);
    db_method->clear();
    db_method->addItem(QString());
    db_method->addItems(methodEntries);
    db_method->setCurrentIndex(-1);
}

} // namespace pelmora::changes::ui
