#pragma once

#include "approval/ApprovalTabs.h"

// The control names of the team-leader and section-manager tabs (objectName and member name
// alike), which the handlers, the tests and the window memory find them by. The two tabs share
// their layout; their names differ.
namespace pelmora::approval::ui {

struct ResultTabNames {
    // Filters.
    const char* receivedFrom;
    const char* receivedTo;
    const char* sampleId;
    const char* batchNo;
    const char* jobType;
    const char* jbl;
    const char* jbi;
    const char* method;
    const char* methodName;
    const char* leader;
    const char* analyst;
    const char* either;
    const char* caution;
    const char* firstDetection;
    const char* unitNotice;
    const char* sectionFrame;
    const char* ownSection;
    const char* backupSection;
    const char* teamFrame;  // nullptr: the tab has no team options
    const char* remarkNote; // nullptr: the tab has no note
    const char* search;
    // The list and what goes with it.
    const char* frame;
    const char* listFrame;
    const char* statusTabs;
    const char* list;
    const char* mdl;
    const char* loq;
    const char* uValue;
    const char* count;
    const char* checkAll;
    const char* approve;
    const char* rework;
    const char* view;
    const char* viewPdf;
    const char* mrl; // nullptr: the tab has no MRL report
};

inline const ResultTabNames& ResultTabNamesOf(ApprovalTab tab)
{
    static const ResultTabNames teamLeader = {
        "msk_tl_FRec",     "msk_tl_TRec",
        "Msk_tl_sampleID", "Msk_tl_batch",
        "cbojobtypeTL",    "Option1TL",
        "Option2TL",       "db_tl_method",
        "txt_method_tl",   "db_tl_leader",
        "db_tl_analyst",   "chk_either",
        "chk_caution",     "chk_first_detection",
        "chk_unit_notice", "Frame10",
        "opt_own_section", "opt_bk_section",
        "Frame9",          "lbl_sm_remark",
        "cmd_tl_result",   "Frame5",
        "Frame8",          "SSTab3TL",
        "lst_tl_item",     "txtmdlTL",
        "txtloqTL",        "txtuvalueTL",
        "Label10TL",       "Check1TL",
        "cmd_tl_approve",  "cmd_tl_rework",
        "cmd_tl_view",     "cmd_tl_viewPDF",
        nullptr,
    };
    static const ResultTabNames section = {
        "msk_sec_FRec",
        "msk_sec_TRec",
        "Msk_sec_sampleID",
        "Msk_sm_batch",
        "cbojobtypeSM",
        "Option1",
        "Option2",
        "db_sec_method",
        "txt_method_sm",
        "db_sm_leader",
        "db_sm_analyst",
        "chk_sm_either",
        "chk_sm_caution",
        "chk_sm_first_detection",
        "chk_sm_unit_notice",
        "Frame11",
        "opt_own_section1",
        "opt_bk_section1",
        nullptr,
        nullptr,
        "cmd_sec_search",
        "Frame1",
        "Frame7",
        "SSTab3",
        "lst_section_manager",
        "txtmdl",
        "txtloq",
        "txtuvalue",
        "Label10",
        "Check1",
        "cmd_sm_approve",
        "cmd_sm_rework",
        "cmd_sm_view",
        "cmd_sm_viewPDF",
        "cmd_sm_mrl",
    };
    return tab == ApprovalTab::Section ? section : teamLeader;
}

} // namespace pelmora::approval::ui
