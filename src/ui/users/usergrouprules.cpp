/*
 * Holds the rules, queries and database writes behind the tree of rights groups. Module switches
 * of the installation decide which rights can be offered at all, and the tree filter then narrows
 * what is shown. The SQL builders do not run anything: they return a statement with its named
 * parameters for the caller to execute. Menus and toolbar derive visibility and enabled state from
 * one command-state record, while the writing services test the user's right and the keys again
 * for themselves. Rows are not deleted: a filled storniert column marks them as cancelled, so
 * queries for live data ask for null there. Steps that belong together run in one transaction.
 */
#include "usergrouprules.h"

#include "userrights.h"

#include "businessterms.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "rights.h"
#include "rightscatalog.h"
#include "rightsgroups.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <functional>

namespace kl {

namespace {

// The rights each module switch takes out of the list when it is off.
const char16_t *const kClientsRights[] = {
    u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}", u"{6454AEBD-656C-4E3E-A230-A1E41D594112}", u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}",
    u"{8E8B55ED-2E21-4C03-923D-ADF737765737}", u"{3421DEE2-2E66-4490-8FB3-F7D9C25BF93B}", u"{31A98B88-D103-412C-AEFE-CF38DC60BE07}",
    u"{7295AB51-6E7F-4475-9530-99D830C8A10F}", u"{D623E27E-5BA6-47FD-9F90-BAB956B26858}", u"{F58285A4-BA16-475F-AB83-10CE1E652536}",
    u"{3C6B063F-DBB3-47B4-A92A-21BCD1980743}", u"{708CF960-F7DD-45EF-BD7F-861090A912F0}", u"{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}",
    u"{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}", u"{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}", u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}",
    u"{54EE44FC-3093-47D4-9E89-374D2523223A}", u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}", u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}",
};
// A right may stand in several lists and must then pass the switch of each. One key here is also
// in kCompanyWideRights and three are also in kWg1Rights, so those rights can disappear although
// the to-do module is on.
const char16_t *const kTodoRights[] = {
    u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", u"{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}", u"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}",
    u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}", u"{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}", u"{052B2DB3-1DF5-46E9-B0A4-433D40F6A1A9}",
    u"{F6A37531-4358-47B8-A39D-5016D23046C8}", u"{2B0A3D2E-C8D3-4779-87E4-97DED5D02907}", u"{503FA8A4-3F72-4405-8B7E-94D843537C08}",
    u"{72BEDA31-EDC3-41E6-B72E-536B93BBA6EA}", u"{FF458781-83B3-48EB-9E93-B6057BE6A808}", u"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}",
    u"{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", u"{6EF89218-D098-47B6-8271-E4C0ADCC9F53}", u"{95DEC90E-D490-43FF-885A-68C0E677E6B4}",
    u"{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}", u"{C0E96CBE-D9D5-4B54-9297-D3EF98A1EA1A}", u"{F1ACD3A0-5E4F-4C5C-8B3B-B82E2B62F9C9}",
    u"{72A0733D-18DB-4B80-8751-796C6CEC2360}", u"{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}", u"{1F46ACBC-C965-49E5-BD69-8DD504923B6E}",
};
// Three of these keys appear again in kWg1Rights, so they need workgroup mode as well as the
// history module.
const char16_t *const kHistoryRights[] = {
    u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}", u"{01BCA05A-2B01-4998-BF96-44F617B6FE07}", u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}",
    u"{97454784-78A0-45E1-9337-8AB95575CBEE}", u"{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}", u"{BF5EF980-405D-4E80-82E0-ADA560CF4588}",
    u"{20F6C897-65CC-4265-A635-2D0944D37EAA}", u"{0E136049-3DE1-4A55-9620-85F382C630C5}", u"{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}",
    u"{13988413-BFEA-465D-B096-648442C172E4}", u"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}", u"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}",
};
// The last three keys are repeated in kWg1Rights and therefore depend on two switches.
const char16_t *const kNotesRights[] = {
    u"{87007CB1-302F-4505-9241-C16A685F6058}", u"{071339B4-EE19-4C70-9A8B-DF280B0F4571}", u"{AFA8E00F-D449-4F42-A8B0-4B9592173460}",
    u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}", u"{30B35779-E7FF-4E6E-AE42-F893521E2511}", u"{C98899B0-FE74-486D-865A-23335F62A311}",
    u"{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}", u"{D9970138-EB61-4684-88FF-DB4A877A4411}", u"{0905586A-E968-49CE-96F7-BD97DC6E3C44}",
};
// Keys in these lists must be written in upper case with braces: the lookup upper-cases the key it
// is given and then compares exactly, so a lower-case entry would never match and its right would
// stay visible.
const char16_t *const kDmsRights[] = {
    u"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}", u"{E616F2CA-8141-45A1-A831-E1F1A3368A8F}", u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}",
    u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}", u"{BF123BC3-AC28-4293-BCDD-01412E5FA8E4}", u"{8B882701-EC97-4805-AE33-B39F1378F8A5}",
    u"{6F77FC85-5A21-4110-BBB5-EF58806FC355}", u"{78CF49B5-64D7-4E94-8746-E5F1F3D02887}", u"{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}",
    u"{0194DF1F-BA97-4C01-9722-DB2376273490}", u"{8D519971-A853-4EB6-8305-40AE0BD5D594}", u"{E049C6BA-4688-419F-842E-6D0B0D7EF5BD}",
    u"{65797719-8B27-440C-9DFC-4FDE7D1AFF3B}",
};
// The key that is also in kWg1Rights goes away when either synchronisation or workgroup mode is
// off.
const char16_t *const kSyncRights[] = {
    u"{9C75A92D-9391-4823-98D7-62719EC37C63}", u"{7D08152E-101A-4D73-B008-3DDD4DC89F58}", u"{36C19BB7-3B93-4773-B578-F4E03609C22C}",
    u"{808886C6-9577-472A-A825-C9163E30AF00}", u"{7662D77A-9983-409A-99CD-388B66C4B500}", u"{5CC72D3A-2FCA-4DEF-8050-5F5D26C31B5B}",
    u"{20CCC713-ECD2-4D48-8BA8-B3DCB0211861}", u"{B11A4366-2500-4014-BC1D-6F907346E558}", u"{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}",
    u"{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}",
};
// Three keys are shared with kWg1Rights. When a right is added here, check whether it also makes
// sense without workgroups; if not, it has to be entered in both places.
const char16_t *const kProjectItemsRights[] = {
    u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}", u"{4524B3F9-7BFF-4561-BA16-77F889E7A2D4}", u"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}",
    u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}", u"{44A4B9C7-B3BE-436F-AC2E-D82A7C71E103}", u"{50969E0C-304E-42B1-B635-7643D6DD6F9F}",
    u"{2D23FECF-1345-4F3F-9921-D66C5CF60220}", u"{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}", u"{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}",
    u"{6FAF8738-B309-454B-BE1C-039F4EEA467C}", u"{21CF9E75-E1E4-46C8-A7CF-D6D173FDDB4B}", u"{85737045-57F8-4175-8E80-642C9A54CC01}",
    u"{74E6BA62-676D-41A4-A2A3-C66E870224DD}", u"{6BB9538C-5631-48D5-A85B-E62340345F74}", u"{3BC43A39-9083-4158-B64C-FB15127702BC}",
    u"{91E604EF-9766-453D-BD8B-1B091ED9961A}", u"{330114F9-51D4-4BBB-98DC-113F6DCEC7D8}", u"{42FF5987-7153-4CAF-9C30-E6B878DB6FAD}",
};
// The three keys shared with kWg1Rights need the telephony switch and workgroup mode together.
const char16_t *const kCtiRights[] = {
    u"{DD45952D-83B4-43B6-8221-667E8E58D454}", u"{CD6B0739-E011-43E8-9C86-3B0E65C71323}", u"{12BB3089-0EED-48A6-8740-4F3AD7C77EF8}",
    u"{78D8F55F-B38A-4BEC-877F-7D59E4143910}", u"{3E034D34-2BDB-4264-B633-D8EC2C228F33}", u"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}",
    u"{7DAD3B6F-5359-452B-9E36-C3AB169A52F9}", u"{85EF403D-D74A-43E4-B1D2-65C6C5208531}", u"{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}",
    u"{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}",
};
// Two keys recur in kWg1Rights. The remaining ones hang on the invoice switch and on the
// time-module tests that come after the lists.
const char16_t *const kInvoiceRights[] = {
    u"{F56D2CEC-E276-4D82-9220-5E126BED9863}", u"{47E08F7B-3DEE-41B4-B275-705919828F34}", u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}",
    u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}", u"{55E0DF89-BFBA-4A01-A50D-654E91D47892}", u"{1A4778B6-0AB9-41F1-83DD-98C4AA2658B1}",
    u"{C13751EA-F835-4DDF-ACCD-C829346A0FC0}", u"{CA95AD25-8340-4889-A595-54D344A03CC3}", u"{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}",
    u"{CF121FAF-C11B-4710-B637-782F01FB433E}", u"{F6519E03-C75B-4E33-AE3D-D45B27A67528}", u"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}",
    u"{551398E9-F16B-4A9F-931B-F55CC4970941}", u"{6AABB204-9710-4C50-89F9-F62D27CC7948}", u"{4BED8F03-81B5-4A15-A567-24F39DDB6B08}",
    u"{151CC13C-0E6C-4DAA-B24D-E2B36F2649DA}", u"{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}",
};
// Two of these keys recur in kWg1Rights and so are dropped without workgroup mode too.
const char16_t *const kRemindersRights[] = {
    u"{ADFE6B6D-580F-4163-9205-0553000B2920}", u"{603018BE-587F-4C8B-8165-4C34D628A757}", u"{1EFEA011-784C-4694-BFF7-92E665C83A2A}",
    u"{CFE41F7E-E139-4A54-8612-56AC437118E0}", u"{AB85B879-F31E-4198-BF00-2328F7151DB8}", u"{0F34C7EF-5633-4CF9-8F35-562A6B1CB0D7}",
    u"{923283F4-A213-4755-B97B-6DAC27522C36}", u"{65B66E5B-75EF-4637-BF34-6804BC7306D3}",
};
// The last key recurs in kWg1Rights, the others do not depend on workgroup mode.
const char16_t *const kPricetablesRights[] = {
    u"{28B661E6-7753-4D42-9955-C8D99543B59A}", u"{9FA03EB6-5C0A-44C8-AB29-67F02C888D1C}", u"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}",
    u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}", u"{91A2C3FA-5C90-4404-A4B1-5928DCBFF0AA}", u"{D8B29B57-BB17-4F73-9AB1-F5BAFC7E5E98}",
};
// Shares no key with the workgroup lists, so workgroup mode has no influence on these rights.
const char16_t *const kContingentsRights[] = {
    u"{0F2B5FE2-3F9E-41AF-8115-D2C732B2A4CB}", u"{B61D18FE-8F2C-4D4B-ACE6-44336E247831}", u"{759A1323-DF93-4F7F-8D85-EE9E68ABB1A4}",
    u"{9D440C3F-E72F-48F1-A680-6678AD1B60CB}", u"{83D2D7CE-8F44-45CC-97E9-B6F71DF96C44}", u"{C4697BED-7013-48C5-BBEB-17352048C60B}",
};
// Taken out when workgroup mode is off. Many keys are repeated from the clients, to-do, history,
// notes, document, synchronisation, project item, telephony, invoice, reminder and price table
// lists. The repetition is needed: the module lists are tested one by one, and a right shown with
// its module on must still vanish here without workgroups.
const char16_t *const kWg1Rights[] = {
    u"{85A43101-D60E-4B08-A996-ABC35DB9455E}", u"{B1BBCAB7-B373-453E-BB8B-E89444225E91}", u"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}",
    u"{13988413-BFEA-465D-B096-648442C172E4}", u"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}", u"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}",
    u"{6EF89218-D098-47B6-8271-E4C0ADCC9F53}", u"{95DEC90E-D490-43FF-885A-68C0E677E6B4}", u"{0194DF1F-BA97-4C01-9722-DB2376273490}",
    u"{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}", u"{0905586A-E968-49CE-96F7-BD97DC6E3C44}", u"{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}",
    u"{D9970138-EB61-4684-88FF-DB4A877A4411}", u"{2D23FECF-1345-4F3F-9921-D66C5CF60220}", u"{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}",
    u"{6FAF8738-B309-454B-BE1C-039F4EEA467C}", u"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}", u"{67EC9708-9AFC-4851-B348-FE2F0A55D85F}",
    u"{A923689F-87B6-4985-B0B4-4E4AA9055239}", u"{65B66E5B-75EF-4637-BF34-6804BC7306D3}", u"{923283F4-A213-4755-B97B-6DAC27522C36}",
    u"{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}", u"{F2A4C5D6-09FF-4067-BD22-A1E6E782EFDE}", u"{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}",
    u"{85EF403D-D74A-43E4-B1D2-65C6C5208531}", u"{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}", u"{D623E27E-5BA6-47FD-9F90-BAB956B26858}",
    u"{3C6B063F-DBB3-47B4-A92A-21BCD1980743}", u"{708CF960-F7DD-45EF-BD7F-861090A912F0}", u"{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}",
    u"{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}", u"{3234F7EE-CCC4-4EDA-981F-4B1B6561C59A}", u"{D8B29B57-BB17-4F73-9AB1-F5BAFC7E5E98}",
    u"{725BEECE-DEFB-46E0-B765-1A60898389C9}", u"{3C702241-D40E-49C0-808C-06E535AC7110}", u"{B3F945EF-B288-410B-97D6-41E850E7185B}",
    u"{41A57DF1-F1C4-492D-AE43-32B7F0519150}", u"{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}", u"{F9B4E454-D628-4E23-A735-1265071480A5}",
    u"{FDFA68BA-53B2-4334-A79B-3576026C77B3}", u"{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}", u"{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}",
    u"{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}", u"{ED03775F-78A9-404C-A8C9-6226F0380004}", u"{7C29607D-EB1E-43CF-996A-8339C1F75895}",
    u"{F470C780-2E7D-4844-86C2-D3D428AD3BC7}", u"{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}", u"{F2670497-91A4-401D-BA0A-8AED94DBE752}",
    u"{3BDF817D-6C68-4479-92EA-DCE05D503598}",
};
// Tested together with kWg1Rights under the same condition; for the result it makes no difference
// in which of the two lists a key stands.
const char16_t *const kWg2Rights[] = {
    u"{1778839B-04CF-4CD6-B60D-4472D30A922A}", u"{29F29149-E094-42A7-8780-AAF06D842F35}", u"{A3357743-FB09-4C23-9AE3-2BDCB95985C8}",
    u"{A88A99FD-BA13-4564-8C94-32FA05838451}", u"{1BA654B7-1691-48B0-85A5-EEA8C6064298}", u"{7FB446B7-5398-485C-AA14-9E400869F210}",
    u"{3876217A-9C7A-4A34-8DA4-77C3EF592173}", u"{6CEE49C1-32DE-4987-86F8-4A8E74B1EE38}",
};
// Bound to the work-area switch, not to workgroup mode: none of these keys is in the two workgroup
// lists.
const char16_t *const kWorkareasRights[] = {
    u"{29DE669A-6727-4B28-A1EC-B9F59C544C61}", u"{695AF5F7-8C13-4021-A877-B5853340D5BB}", u"{959ABFC0-8506-4D40-AAD4-77A0F7FDC2D2}",
    u"{DD2C7928-2028-44C0-AA43-04E6F803DEAA}", u"{E5AEA160-E816-49D7-B40A-642D50A7A019}", u"{EAEADE26-1721-48C3-86D4-F2F14DDA95CB}",
    u"{CA5112E3-7658-4A1D-A2B9-126383B8FB97}", u"{AFF517A3-1E53-4B31-89EC-189987FE27FF}",
};

// "Alle %s des Unternehmens sehen" of projects, tasks and clients: kept
// without workgroup mode only while project assignments are in use.
const char16_t *const kCompanyWideRights[] = {
    u"{A7668ECE-1613-4022-9A9C-0018AC108697}", u"{FF458781-83B3-48EB-9E93-B6057BE6A808}",
    u"{7295AB51-6E7F-4475-9530-99D830C8A10F}",
};
// "%s anlegen/bearbeiten/ansehen/löschen" of "Überstundenantrag": the work-time
// module brings its own overtime requests.
const char16_t *const kOvertimeRequestRights[] = {
    u"{3399B6F9-4C15-4609-9CC7-37D4C80404B2}", u"{E6F07F63-8240-4D44-AE3E-62E78F92317F}",
    u"{1470FC66-68F5-46AD-AE12-7E46A160D1A5}", u"{28A5C204-EF8A-40B9-9BAE-9FDA059867A9}",
};

using TRightKeySet = QSet<QString>;

// The array is taken by reference so that its length N is deduced. A list can grow or shrink
// without a count to maintain, and a plain pointer would not compile here.
template <size_t N>
TRightKeySet keySet(const char16_t *const (&list)[N])
{
    TRightKeySet set;
    // Reads each entry up to its terminating zero. A key entered twice in one list does no harm,
    // since the set keeps it once.
    for (const char16_t *key : list)
        set.insert(QString::fromUtf16(key));
    return set;
}

// The key must already be trimmed and in upper case, because the comparison is exact.
// UsergroupIsRightAvailableForModules normalises it once before its many lookups.
bool inSet(const TRightKeySet &set, const QString &upperKey)
{
    return set.contains(upperKey);
}

// Key of the one group whose name and rights cannot be changed and which cannot be deleted.
// Compare through UsergroupIsFixed, which ignores case and surrounding blanks.
const QString kFixedGroup = QString(kUsergroupAllRights);
// Handed to AskYesNo as the identifier of the member removal question; the other AskYesNo calls in
// this unit pass an empty string in that place.
const QString kMemberRemovalDontAsk = QStringLiteral("{85EA0933-877B-4B57-B2F8-DDF185321E55}");

TKLADConnection *mainConnection()
{
    return KLDBMainConnection();
}

// Entry condition of the services for keys that go into a write. Both tests have to hold, so an
// empty text or one that is not a key is refused before any statement is built.
bool isKey(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// Extra condition for memberships of the fixed group, on top of the edit right. For other groups
// the first term is already true, so the session is not asked whether the user is an
// administrator.
bool mayTouchMembershipOf(const QString &usergroupNr)
{
    // an administrator: the session's administrator flag or the built-in logins
    return !UsergroupIsFixed(usergroupNr) || KLCurrentUserIsAdmin() || KLIsAdminUser();
}

// Runs the work in one transaction on the main connection; false (rolled
// back) when the work answers false or a statement raises.
bool inTransaction(const std::function<bool()> &work)
{
    // Without a main connection the work is not started and the answer is false, the same as for a
    // failed transaction, so callers need only one error path.
    TKLADConnection *adc = mainConnection();
    return adc && KLDBRunInTransaction(*adc, work, false);
}

// An empty answer is ambiguous: the group may be missing or cancelled, or it may be live with an
// empty name. Where that matters, as in UsergroupDuplicate, liveGroupExists settles it.
QString liveGroupname(const QString &usergroupNr)
{
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select groupname from usergroups where usergroup_nr = :ugkey and "
                                            "storniert is null"),
                             {{QStringLiteral("ugkey"), usergroupNr}});
}

// Counts instead of reading a column, so a live group with empty fields still counts as existing.
bool liveGroupExists(const QString &usergroupNr)
{
    return KLModelFirstNumber(nullptr,
                              QStringLiteral("select count(*) from usergroups where usergroup_nr = :ugkey and "
                                             "storniert is null"),
                              {{QStringLiteral("ugkey"), usergroupNr}})
           > 0;
}

// Shared by the queries on rights so that tree rows and ticks are filtered alike. The statement
// passed in must use the alias r for the rights table and must not yet use the parameter names
// category and rightname. Conditions and values are added in pairs; a condition without its value
// would leave a placeholder unbound. Category 3 with the text "Projekt" adds two conditions and
// two parameters, an empty filter returns the statement unchanged.
QString restrictRights(QString sql, const TUsergroupFilter &filter, QList<QPair<QString, QVariant>> &params)
{
    // Zero and negative numbers stand for no category, so they add no condition.
    if (filter.rightCategory > 0) {
        sql = KLDBAddWhereCondition(sql, QStringLiteral("r.rightsgroup = :category"));
        params.append({QStringLiteral("category"), filter.rightCategory});
    }
    // The search text travels as a bound pattern and is not pasted into the statement, so quotes
    // in it cannot break the SQL.
    if (!filter.rightname.isEmpty()) {
        sql = KLDBAddWhereCondition(sql, KLDBLikeCondition(QStringLiteral("r.rightname"), QStringLiteral("rightname")));
        params.append({QStringLiteral("rightname"), KLDBLikeContainsPattern(filter.rightname)});
    }
    return sql;
}

} // namespace

// ---- what the installation offers

TUsergroupModuleEnv UsergroupModuleEnv(const TSysConfiguration *config)
{
    // Without a configuration the switches keep the defaults of the record. The values are a
    // snapshot: after a change of the configuration the record has to be built again, or menus and
    // rights follow the old state.
    TUsergroupModuleEnv env;
    if (!config)
        return env;
    env.clients = config->ModuleActiveClients;
    env.todo = config->ModuleActiveTodo;
    env.history = config->ModuleActiveHistory;
    env.notes = config->ModuleActiveNotes;
    env.dms = config->ModuleActiveDMS;
    env.sync = config->ModuleActiveSync;
    env.projectItems = config->ModuleActiveProjectItems;
    env.cti = config->ModuleActiveCTI;
    env.invoice = config->ModuleActiveInvoice;
    env.reminders = config->ModuleActiveReminders;
    env.pricetables = config->ModuleActivePricetables;
    env.contingents = config->ModuleActiveContingents;
    env.workareas = config->ModuleActiveWorkareas;
    // Workgroups count as on only when a mode is chosen and the module is active. A mode that is
    // still set while the module is switched off therefore hides the workgroup rights.
    env.workgroupMode = config->WorkgroupMode != klwmOff && config->ModuleActiveWorkgroups;
    env.useProjectAssignments = config->UseProjectAssignments;
    env.worktime = config->GetModuleActiveWorktimes();
    env.projecttime = config->GetModuleActiveProjecttimes();
    return env;
}

// Refuses on the first rule that is broken, in this order: module lists, workgroup rules, time
// modules. A right that is in none of the lists is judged by the time modules alone, so a new
// module-bound right stays visible until its key is entered in a list.
bool UsergroupIsRightAvailableForModules(const QString &rightNr, const TUsergroupModuleEnv &env)
{
    // The sets are static and thus built once, on the first call. This function runs for a single
    // right, so building them per call would repeat the work for each right of the tree.
    static const TRightKeySet clients = keySet(kClientsRights), todo = keySet(kTodoRights),
                         history = keySet(kHistoryRights), notes = keySet(kNotesRights), dms = keySet(kDmsRights),
                         sync = keySet(kSyncRights), projectItems = keySet(kProjectItemsRights),
                         cti = keySet(kCtiRights), invoice = keySet(kInvoiceRights),
                         reminders = keySet(kRemindersRights), pricetables = keySet(kPricetablesRights),
                         contingents = keySet(kContingentsRights), wg1 = keySet(kWg1Rights),
                         wg2 = keySet(kWg2Rights), workareas = keySet(kWorkareasRights),
                         companyWide = keySet(kCompanyWideRights), overtimeRequests = keySet(kOvertimeRequestRights);
    // Brings the key into the form of the lists: " {a894c07d-...} " becomes "{A894C07D-...}".
    // Without it, keys that differ in case or padding would slip past all the sets.
    const QString key = rightNr.trimmed().toUpper();
    const std::pair<bool, const TRightKeySet *> modules[] = {
        {env.clients, &clients},         {env.todo, &todo},           {env.history, &history},
        {env.notes, &notes},             {env.dms, &dms},             {env.sync, &sync},
        {env.projectItems, &projectItems}, {env.cti, &cti},          {env.invoice, &invoice},
        {env.reminders, &reminders},     {env.pricetables, &pricetables}, {env.contingents, &contingents},
        {env.workareas, &workareas},
    };
    // The loop does not stop at the first list that contains the key. A right named in two lists
    // is refused as soon as one of the two modules is off.
    for (const auto &[on, set] : modules)
        if (!on && inSet(*set, key))
            return false;
    // With workgroup mode on, neither the workgroup lists nor the company-wide list matters. With
    // it off, the workgroup rights go in any case, while the company-wide ones depend on the
    // project assignments.
    if (!env.workgroupMode) {
        if (inSet(wg1, key) || inSet(wg2, key))
            return false;
        if (!env.useProjectAssignments && inSet(companyWide, key))
            return false;
    }
    // Determined once because both time rules need it, for opposite purposes: the first drops
    // work-time rights when the module is missing, the second keeps them when it is the only time
    // module.
    const bool worktimeRight = KLCatalogIsWorktimeRight(key);
    if (!env.worktime && worktimeRight)
        return false;
    // Applies where work time is on and project time is off: a right stays if it is a work-time
    // right or if the catalog lists it as available with work time alone. With both time modules
    // off the rule does not apply, and ordinary rights remain.
    if (!env.projecttime && env.worktime && !worktimeRight && !KLCatalogIsRightAvailableWorktimesOnly(key))
        return false;
    // This is the reverse of the other switches: these rights disappear because a module is on. It
    // has to stay a test of its own and cannot join the table of modules above.
    if (env.worktime && inSet(overtimeRequests, key))
        return false;
    return true;
}

// Works on rights that the module rules have let through and does not repeat those rules. The
// state locked counts for the assigned filter only, so a right that is locked but not ticked
// passes the assigned filter as well as the unassigned one.
bool UsergroupRightPassesFilter(TqvKLTreeUsergroupsFilterState filter, const QString &rightNr, bool ticked,
                                bool locked, const TUsergroupModuleEnv &env)
{
    switch (filter) {
    case klfsugAll: return true;
    case klfsugAssignedRightsOnly: return ticked || locked;
    case klfsugUnassignedRightsOnly: return !ticked;
    case klfsugAndroidOnly: return IsRightForAndroid(rightNr);
    case klfsugVisibilityRightsOnly: return IsVisibilityRight(rightNr);
    case klfsugWebOnly: return IsRightForWeb(rightNr);
    case klfsugWorktimeOnly:
        // Without the work-time module the filter lets everything through instead of emptying the
        // tree. With it, a right passes either as a work-time right or as one the catalog allows
        // with work time alone. The project-time filter follows the same pattern with its own
        // module.
        return !env.worktime || KLCatalogIsWorktimeRight(rightNr) || KLCatalogIsRightAvailableWorktimesOnly(rightNr);
    case klfsugProjecttimeOnly: return !env.projecttime || IsRightUsableWithoutWorktimes(rightNr);
    }
    // Reached for a value outside the listed filters; such a value hides nothing.
    return true;
}

// The switch has no default branch, so compilers that check enum switches can report a filter
// added without a caption.
QString UsergroupFilterCaption(TqvKLTreeUsergroupsFilterState filter)
{
    switch (filter) {
    case klfsugAll: return QStringLiteral("Alle Anzeigen");
    case klfsugAssignedRightsOnly: return QStringLiteral("Nur zugewiesene Rechte");
    case klfsugUnassignedRightsOnly: return QStringLiteral("Nur noch nicht zugewiesene Rechte");
    case klfsugAndroidOnly: return QStringLiteral("Nur Rechte für Android");
    case klfsugVisibilityRightsOnly: return QStringLiteral("Nur Sichtbarkeitsrechte");
    case klfsugWebOnly: return QStringLiteral("Nur Rechte für Web");
    case klfsugWorktimeOnly: return QStringLiteral("Nur Rechte für Arbeitszeiterfassung");
    case klfsugProjecttimeOnly: return QStringLiteral("Nur Rechte für Projektzeiterfassung");
    }
    // An unlisted value gets an empty caption.
    return QString();
}

// Filter commands are the base command plus the number of the filter, so the enum and the commands
// must keep the same order without gaps. A filter with the value 2 becomes the base plus 2, and
// UsergroupFilterOfCommand turns that back into 2.
int UsergroupFilterCommand(TqvKLTreeUsergroupsFilterState filter)
{
    return pmcugFilterShowAll + int(filter);
}

int UsergroupFilterOfCommand(int command)
{
    // The range test comes first because the popup and the toolbar share one number space with the
    // filters. For a command outside the range the answer is -1, which callers must test before
    // they cast it to a filter.
    return command >= pmcugFilterShowAll && command <= pmcugFilterProjecttimeOnly ? command - pmcugFilterShowAll : -1;
}

// Builds the entries of the two filter menus. They are created enabled, without asking
// UsergroupCheckEnabled, and share one radio group, since one filter or category at a time is in
// force.
TKLTreeMenuItem UsergroupMenuEntry(const QString &caption, int command, int image, const QString &data)
{
    TKLTreeMenuItem i = KLTreeMenuEntry(caption, command, image, data, true);
    i.radioGroup = 1;
    return i;
}

TKLTreeMenu UsergroupFilterMenu(const TUsergroupModuleEnv &env)
{
    // Filter entries carry no data: the command number alone identifies the filter, unlike the
    // category entries.
    const auto item = [](TqvKLTreeUsergroupsFilterState f) {
        return UsergroupMenuEntry(UsergroupFilterCaption(f), UsergroupFilterCommand(f), -1, QString());
    };
    TKLTreeMenu menu{item(klfsugAll),        KLTreeMenuSeparator(), item(klfsugAssignedRightsOnly),
                     item(klfsugUnassignedRightsOnly), KLTreeMenuSeparator(), item(klfsugAndroidOnly),
                     item(klfsugWebOnly)};
    // The two time filters help only where there is something to tell apart. With both modules on,
    // both entries appear; with work time alone just the work-time entry; without work time
    // neither, even if project time is on.
    if (env.worktime) {
        if (env.projecttime)
            menu.push_back(item(klfsugProjecttimeOnly));
        menu.push_back(item(klfsugWorktimeOnly));
    }
    menu.push_back(item(klfsugVisibilityRightsOnly));
    return menu;
}

// Category entries all send the same command, and the chosen category travels as text in the data
// of the entry: category 7 gives the data "7". The receiver must read the data, not the command,
// to know which one was picked.
TKLTreeMenu UsergroupCategoryMenu()
{
    TKLTreeMenu categories;
    // The loop bounds are the range of category numbers the menu offers. A category added beyond
    // 19 would not appear here until the bound is raised; the hidden one is skipped, as in
    // UsergroupRightsSQL.
    for (int category = 1; category <= 19; ++category)
        if (category != kUsergroupHiddenCategory)
            categories.push_back(UsergroupMenuEntry(KLGetRightsGroupText(category), pmcugFilterCategorySet,
                                                    KLGetRightsGroupImageIndex(category), QString::number(category)));
    // Sorting follows German rules, so a caption starting with "Ä" stands among those with "A" and
    // not behind "Z", as a plain comparison of character codes would place it. The locale is
    // fixed, so the order does not depend on the language of the computer.
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The categories are sorted before the entry for all of them is put in front; sorting the
    // finished menu would move that entry and the separator into the list. Equal captions keep the
    // order of their numbers.
    std::stable_sort(categories.begin(), categories.end(), [&](const auto &a, const auto &b) {
        return collator.compare(a.caption, b.caption) < 0;
    });
    TKLTreeMenu menu{UsergroupMenuEntry(QStringLiteral("Alle Anzeigen"), pmcugFilterCategoryAll, -1, QString()),
                     KLTreeMenuSeparator()};
    menu.insert(menu.end(), categories.begin(), categories.end());
    return menu;
}

QString UsergroupCategoryCaption(int category)
{
    return KLGetRightsGroupText(category);
}

// ---- SQL

TUsergroupSQL UsergroupGroupSQL(const TUsergroupFilter &filter)
{
    // Builds the query for the group rows. The optional description is appended as the last
    // column, so the first three columns keep their positions with and without it.
    TUsergroupSQL r;
    r.sql = QStringLiteral("select ug.usergroup_nr, ug.groupname, ug.isdefault%1 from usergroups ug where "
                           "ug.storniert is null")
                .arg(filter.withDescription ? QStringLiteral(", ug.description") : QString());
    // A key that is not well formed is ignored, and the query then returns the groups without this
    // restriction rather than no group at all.
    if (KLIsGuidKeyText(filter.usergroupNr)) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("ug.usergroup_nr = :ugkey"));
        r.params.append({QStringLiteral("ugkey"), filter.usergroupNr});
    }
    if (!filter.groupname.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, KLDBLikeCondition(QStringLiteral("ug.groupname"), QStringLiteral("groupname")));
        r.params.append({QStringLiteral("groupname"), KLDBLikeContainsPattern(filter.groupname)});
    }
    // A search by right name leaves out the fixed group, except when that group itself was asked
    // for by key. The search text itself is not applied here: it restricts the rights, through
    // restrictRights.
    if (!filter.rightname.isEmpty() && filter.usergroupNr.compare(kFixedGroup, Qt::CaseInsensitive) != 0) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("ug.usergroup_nr <> :fixedgroup"));
        r.params.append({QStringLiteral("fixedgroup"), kFixedGroup});
    }
    // The order is set last, after the optional conditions have been added to the where clause.
    r.sql = KLDBSetOrderBy(r.sql, QStringLiteral("ug.groupname"));
    return r;
}

TUsergroupSQL UsergroupRightsSQL(const TUsergroupFilter &filter)
{
    // Lists the rights that can be offered, independent of any group. The hidden category is cut
    // out here in the statement. A right whose category is null drops out as well, because a
    // comparison with null is not true in SQL.
    TUsergroupSQL r;
    r.sql = QStringLiteral("select r.right_nr, r.rightname, r.rightsgroup, r.description from rights r where "
                           "r.storniert is null and r.rightsgroup <> %1")
                .arg(kUsergroupHiddenCategory);
    r.sql = restrictRights(r.sql, filter, r.params);
    // Ordering by category first keeps the rights of one category together, so a reader can open a
    // new category node whenever the number changes.
    r.sql = KLDBSetOrderBy(r.sql, QStringLiteral("r.rightsgroup, r.rightname"));
    return r;
}

// Gives the ticks of one group. The row key usergroupright_nr is selected too because
// UsergroupSetRight takes it to address the assignment directly. The join removes assignments
// whose right has been cancelled in the meantime.
TUsergroupSQL UsergroupAssignedRightsSQL(const QString &usergroupNr, const TUsergroupFilter &filter)
{
    TUsergroupSQL r;
    r.sql = QStringLiteral("select ugr.usergroupright_nr, ugr.right_nr, r.rightsgroup from usergrouprights ugr "
                           "inner join rights r on r.right_nr = ugr.right_nr where ugr.usergroup_nr = :ugkey and "
                           "ugr.storniert is null and r.storniert is null");
    r.params.append({QStringLiteral("ugkey"), usergroupNr});
    r.sql = restrictRights(r.sql, filter, r.params);
    r.sql = KLDBSetOrderBy(r.sql, QStringLiteral("r.rightsgroup, r.rightname"));
    return r;
}

// Fetches the assignments of all groups in one query, so that a tree with 20 groups needs one
// statement and not 20. The rows carry the group key and come in no defined order; the caller has
// to sort them into the groups itself.
TUsergroupSQL UsergroupAllAssignedRightsSQL(const TUsergroupFilter &filter)
{
    TUsergroupSQL r;
    r.sql = QStringLiteral("select ugr.usergroup_nr, ugr.usergroupright_nr, ugr.right_nr from usergrouprights ugr "
                           "inner join rights r on r.right_nr = ugr.right_nr where ugr.storniert is null and "
                           "r.storniert is null");
    r.sql = restrictRights(r.sql, filter, r.params);
    return r;
}

TUsergroupSQL UsergroupMembersSQL(const QString &usergroupNr)
{
    // Shows live and active employees whose membership is live. An employee whose active column is
    // null is left out too, since the comparison with 0 is then not true. The membership key comes
    // first because UsergroupRemoveMember works with it and not with the user.
    TUsergroupSQL r;
    r.sql = QStringLiteral(
        "select uug.userusergroup_nr, u.user_nr, u.firstname, u.lastname, u.persnr, u.nickname, u.title "
        "from userusergroups uug inner join users u on u.user_nr = uug.user_nr where uug.usergroup_nr = :ugkey and "
        "uug.storniert is null and u.storniert is null and u.active <> 0 order by u.firstname, u.lastname");
    r.params.append({QStringLiteral("ugkey"), usergroupNr});
    return r;
}

TUsergroupSQL UsergroupMembershipsOfUserSQL(const QString &userNr)
{
    // Answers with group keys alone and does not join usergroups, so a key in the result is no
    // proof that the group is still live.
    TUsergroupSQL r;
    r.sql = QStringLiteral("select usergroup_nr from userusergroups where user_nr = :ukey and storniert is null");
    r.params.append({QStringLiteral("ukey"), userNr});
    return r;
}

bool UsergroupHasFilter(const TUsergroupFilter &filter)
{
    return !filter.groupname.isEmpty() && !filter.rightname.isEmpty();
}

// ---- texts and display

bool UsergroupIsFixed(const QString &usergroupNr)
{
    // Blanks and case are ignored because the key may come from the database, a tree node or a
    // caller. The rules that protect the group depend on this test; an exact comparison would let
    // a differently written key through.
    return usergroupNr.trimmed().compare(kFixedGroup, Qt::CaseInsensitive) == 0;
}

// Text of a right's row in the tree. The type column stays empty because the type belongs to
// groups; further columns after the description get a single blank.
QString UsergroupRightCellText(const TUsergroupRec &right, int column)
{
    switch (column) {
    case ugcolName:
        return right.rightname;
    case ugcolDescription:
        return right.description;
    case ugcolType:
        return QString();
    default:
        return column > ugcolDescription ? QStringLiteral(" ") : QString();
    }
}

// The two parts are independent: an ordinary default group gives "Standard ", the fixed group
// gives "SYSTEM", and the fixed group as default gives "Standard SYSTEM". The blank belongs to the
// first part so that the two can simply be joined.
QString UsergroupTypeText(const QString &usergroupNr, bool isDefault)
{
    return (isDefault ? QStringLiteral("Standard ") : QString()) +
           (UsergroupIsFixed(usergroupNr) ? QStringLiteral("SYSTEM") : QString());
}

int UsergroupImageIndex(const QString &usergroupNr, bool isDefault)
{
    // The default mark wins over the system mark, as there is one icon. For the fixed group as
    // default, the type text is what still shows both properties.
    if (isDefault)
        return kUsergroupIconDefault;
    return UsergroupIsFixed(usergroupNr) ? kUsergroupIconSystem : kUsergroupIconGroup;
}

// With 12 of 40 rights ticked and no filter the text is "(12 / 40)". Under any other filter it is
// "(40)", the number of rows shown, because a ratio over a filtered selection would mislead. Nodes
// without children get no text.
QString UsergroupCountText(TKLUsergroupNodeType nodetype, bool membersMode, bool rightsMode,
                           TqvKLTreeUsergroupsFilterState filter, int total, int checked)
{
    if (total == 0)
        return QString();
    // Members mode is tested before rights mode and ends the function, so a count of members never
    // takes the ratio form.
    if (membersMode)
        return nodetype == ntugUsergroup ? QStringLiteral("(%1)").arg(total) : QString();
    if (!rightsMode || (nodetype != ntugUsergroup && nodetype != ntugRightsgroup))
        return QString();
    return filter == klfsugAll ? QStringLiteral("(%1 / %2)").arg(checked).arg(total) : QStringLiteral("(%1)").arg(total);
}

// Maroon makes the anonymising right visible on the three levels that lead to it, so it is noticed
// even while the nodes are closed. Employees keep the default style.
TUsergroupTextStyle UsergroupTextStyle(TKLUsergroupNodeType nodetype, bool isDefault, bool membersMode,
                                       bool rightsMode, int category, bool anonymizeTicked)
{
    const QColor maroon(128, 0, 0);
    TUsergroupTextStyle style;
    switch (nodetype) {
    case ntugUsergroup:
        style.color = anonymizeTicked ? maroon : QColor(0, 0, 128);
        style.bold = isDefault || membersMode || rightsMode;
        break;
    case ntugRightsgroup:
        // The category is compared because the flag belongs to the whole group; without the
        // comparison every category of that group would turn maroon. For a right node the flag
        // alone decides.
        if (anonymizeTicked && category == kUsergroupAnonymizeCategory)
            style.color = maroon;
        break;
    case ntugUserright:
        if (anonymizeTicked)
            style.color = maroon;
        break;
    case ntugUser: break;
    }
    return style;
}

// ---- command rules

bool UsergroupCheckEnabled(const TUsergroupCommandState &s, int command)
{
    // A disabled control refuses every command, including harmless ones such as expanding, before
    // any right is looked at.
    if (!s.controlEnabled)
        return false;
    const bool hasKey = !s.key.isEmpty();
    // Several commands need the group node itself to have the focus. On a category, a right or an
    // employee below it, the focused row is not the group that would be renamed or deleted.
    const bool groupNode = s.focusedKind == ntugUsergroup;
    switch (command) {
    case pmcugNew: return (s.rightEdit || s.rightNew) && !s.disabledNew && !s.readOnly;
    case pmcugEdit:
        return !s.disabledEdit && hasKey && !s.readOnly && (s.rightEdit || s.rightNew) && groupNode &&
               !UsergroupIsFixed(s.key);
    case pmcugDelete:
        return !s.disabledDelete && hasKey && !s.readOnly && s.rightDelete && groupNode && !UsergroupIsFixed(s.key);
    case pmcugPrint: return s.canPrintList();
    case pmcugExpandAll: return s.canExpandAll();
    case pmcugCollapseAll: return s.canCollapseAll();
    // Tests focusedGroupNr and not the key, because the focus may be on a row below the group. Any
    // focused node will do, since a right can be added from each level; a negative kind means that
    // nothing has the focus.
    case pmcugAddRight: return s.rightEdit && hasKey && s.focusedKind >= 0 && !UsergroupIsFixed(s.focusedGroupNr);
    case pmcugRemoveRight:
        return s.rightEdit && s.focusedKind == ntugUserright && !UsergroupIsFixed(s.focusedGroupNr);
    case pmcugAddUser: return s.rightEdit && hasKey;
    case pmcugRemoveUser: return s.rightEdit && s.focusedKind == ntugUser;
    case pmcugSetDefault:
    // The fixed group is not excluded here: it may become the default and may have its description
    // changed. UsergroupSetDefault and UsergroupChangeDescription accept it in the same way.
    case pmcugChangeDescription: return s.rightEdit && hasKey && groupNode;
    // Commands without a rule of their own, such as duplicating or the filters, count as enabled.
    // Those that write test the right again in their service.
    default: return true;
    }
}

// Separates two questions: whether an entry appears is decided here by mode, focus and rights,
// whether it can be chosen comes from UsergroupCheckEnabled. For the fixed group, renaming is
// therefore listed but greyed out.
TKLTreeMenu UsergroupPopupMenu(const TUsergroupCommandState &s)
{
    TKLTreeMenu items;
    const bool groupNode = s.focusedKind == ntugUsergroup;
    const bool editOrNew = (s.rightEdit || s.rightNew) && !s.readOnly;
    const auto add = [&](bool shown, bool separatorBefore, const QString &caption, int command, int image,
                         bool bold = false, bool checked = false) {
        if (!shown)
            return;
        // The separator is added only together with its entry, so a hidden entry leaves no stray
        // line behind.
        if (separatorBefore)
            items.push_back(KLTreeMenuSeparator());
        TKLTreeMenuItem i = KLTreeMenuEntry(caption, command, image, QString(), UsergroupCheckEnabled(s, command));
        i.bold = bold;
        i.checked = checked;
        items.push_back(i);
    };
    add(groupNode && editOrNew, false, QStringLiteral("Umbenennen"), pmcugEdit, 2, true);
    if (groupNode && editOrNew)
        items.push_back(KLTreeMenuSeparator());
    add(s.rightNew && !s.readOnly, false, QStringLiteral("Neue Rechtegruppe"), pmcugNew, 0);
    add(groupNode && s.rightDelete && !s.readOnly, false, QStringLiteral("&Löschen"), pmcugDelete, 1);
    // Adding a member needs just the mode and the edit right, from whatever row has the focus;
    // removing one also needs an employee row, since that row names the membership to cancel.
    const bool members = s.membersMode && s.rightEdit && !s.readOnly;
    add(members, true, QStringLiteral("Mitarbeiter zu Rechtegruppe hinzufügen"), pmcugAddUser, 53);
    add(members && s.focusedKind == ntugUser, false, QStringLiteral("Mitarbeiter aus Rechtegruppe entfernen"),
        pmcugRemoveUser, 54);
    add(s.rightsMode && s.rightEdit && !s.readOnly && s.focusedKind == ntugUserright, true,
        QStringLiteral("Recht deaktivieren"), pmcugRemoveRight, 54);
    add(s.rightsMode && !s.readOnly, true, QStringLiteral("Rechte in Datenbank aktualisieren"), pmcugRecreateRights,
        -1);
    add(groupNode && s.rightNew && !s.readOnly, true, QStringLiteral("Duplizieren"), pmcugDuplicate, -1);
    add(groupNode && editOrNew, false, QStringLiteral("Beschreibung ändern"), pmcugChangeDescription, -1);
    // The check mark tells whether the group is already the default. Choosing the entry then takes
    // the mark away again, because UsergroupSetDefault works as a toggle.
    add(groupNode && editOrNew, false, QStringLiteral("Als Standard-Rechtegruppe festlegen"), pmcugSetDefault, -1,
        false, s.isDefaultGroup);
    add(s.rootHasChildren, true, QStringLiteral("Alles zuklappen"), pmcugCollapseAll, 66);
    add(s.rootHasChildren, false, QStringLiteral("Alles aufklappen"), pmcugExpandAll, 67);

    // Has to run on the complete list, since separators are pushed without regard to their
    // neighbours. With the edit right alone in members mode, for instance, the separator after
    // renaming and the one before adding an employee follow each other directly.
    KLTidyTreeMenu(items);
    return items;
}

// Decides visibility only; a visible button may still be disabled by UsergroupCheckEnabled. The
// defaults differ on purpose of use: an unknown tag is hidden here, while an unlisted command
// counts as enabled there.
bool UsergroupToolbuttonVisible(const TUsergroupCommandState &s, int tag)
{
    switch (tag) {
    case pmcugNew: return s.rightNew && !s.disabledNew && !s.readOnly;
    case pmcugDelete: return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcugEdit: return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcugExpandAll:
    case pmcugCollapseAll: return s.rootHasChildren;
    case pmcugAddUser:
    case pmcugRemoveUser: return s.membersMode && s.rightEdit && !s.readOnly;
    case pmcugFilterOpenPopupmenu:
    case pmcugFilterCategoryOpenPopupmenu: return s.rightsMode;
    case pmcugFilterUsergroupOpenPopupmenu: return true;
    case 304: return s.showHelp;
    default: return false;
    }
}

QList<int> UsergroupDefaultToolbarTags(const TUsergroupCommandState &s)
{
    // Starts with the tags that do not depend on rights and adds the others by condition. With all
    // rights and nothing disabled the result is 0 to 7, 19 and 22 to 31; with the view right alone
    // 0, 1 and 2 are missing.
    QList<int> tags{4, 5, 6, 7, 19};
    for (int tag = 22; tag <= 30; ++tag)
        tags << tag;
    if (!s.readOnly && s.rightNew && !s.disabledNew)
        tags << 0;
    if (!s.readOnly && s.rightEdit && !s.disabledEdit)
        tags << 1;
    if (!s.readOnly && s.rightDelete && !s.disabledDelete)
        tags << 2;
    if (s.rightView && !s.disabledPrint)
        tags << 3;
    if (!s.disabledEdit)
        tags << 31;
    // Tags were appended in the order of the conditions, so 0 may stand behind 30 until this sort.
    std::sort(tags.begin(), tags.end());
    return tags;
}

// ---- services

bool UsergroupCreate(const QString &name, QString &newKey)
{
    // Cleared before the first test, so the caller never finds an old key after a refusal or
    // failure. The key is filled once the transaction has succeeded.
    newKey.clear();
    // The trimmed name is used for the test alone: a name of blanks is refused, but a name with
    // blanks around it is stored as typed.
    if (!KLHasRight(kUsergroupRightNew) || name.trimmed().isEmpty())
        return false;
    const QString key = NewGuidString();
    const QString creator = KLCurrentUserNr();
    // Group and first member are written together. If the membership fails, the group is rolled
    // back too, and no group without its creator is left behind by a failed call.
    const bool ok = inTransaction([&] {
        // The value list fills the question marks in their order; the time marker is named and has
        // no entry in the list. Keep this in mind when adding a column.
        if (!KLModelExec(nullptr,
                         QStringLiteral("insert into usergroups (usergroup_nr, groupname, isdefault, lastchange) "
                                        "values (?, ?, 0, :utcnow)"),
                         {key, name}))
            return false;
        // A session without a usable user key still gets its group. Answering true here commits it
        // without a member.
        if (!isKey(creator))
            return true;
        return KLModelExec(nullptr,
                           QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, "
                                          "lastchange) values (?, ?, ?, :utcnow)"),
                           {NewGuidString(), creator, key});
    });
    if (ok)
        newKey = key;
    return ok;
}

bool UsergroupRename(const QString &usergroupNr, const QString &name)
{
    // The fixed group is refused here as well as in the command rules, so a call that does not
    // come through the menu is held to the same limit.
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || UsergroupIsFixed(usergroupNr) ||
        name.trimmed().isEmpty())
        return false;
    // Asks for the number of changed rows, because an update that finds nothing is not an error in
    // SQL. If the group was cancelled in the meantime, the count is 0 and the answer false, so the
    // tree does not show a name that was not stored.
    return KLModelExecRows(nullptr,
                           QStringLiteral("update usergroups set groupname = ?, lastchange = :utcnow where "
                                          "usergroup_nr = ? and storniert is null"),
                           {name, usergroupNr})
           > 0;
}

bool UsergroupChangeDescription(const QString &usergroupNr, const QString &description)
{
    // A blank description is refused, so an existing one can be replaced but not emptied this way.
    // The fixed group is allowed.
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || description.trimmed().isEmpty())
        return false;
    return KLModelExecRows(nullptr,
                           QStringLiteral("update usergroups set description = ?, lastchange = :utcnow where "
                                          "usergroup_nr = ? and storniert is null"),
                           {description, usergroupNr})
           > 0;
}

// Copies the live rights of a group into a new one, but neither its members nor its description,
// and the copy is not a default group. The fixed group may be the source: the copy has a key of
// its own and is then an ordinary group whose rights can be changed.
bool UsergroupDuplicate(const QString &usergroupNr, QString &newKey)
{
    newKey.clear();
    if (!KLHasRight(kUsergroupRightNew) || !isKey(usergroupNr))
        return false;
    const QString name = liveGroupname(usergroupNr);
    // The second query runs only when the name is empty and tells a live group without a name from
    // one that does not exist.
    if (name.isEmpty() && !liveGroupExists(usergroupNr))
        return false;
    const QString key = NewGuidString();
    const bool ok = inTransaction([&] {
        if (!KLModelExec(nullptr,
                         QStringLiteral("insert into usergroups (usergroup_nr, groupname, isdefault, lastchange) "
                                        "values (?, ?, 0, :utcnow)"),
                         {key, QString(QStringLiteral("Kopie von ") + name)}))
            return false;
        // Reads live assignments alone; a right that was taken from the source group must not come
        // back in the copy.
        const QStringList rights = KLModelFirstColumn(
            nullptr,
            QStringLiteral("select right_nr from usergrouprights where usergroup_nr = :ugkey and storniert is null"),
            {{QStringLiteral("ugkey"), usergroupNr}});
        // New row keys are needed because each assignment is a row of its own. The first failing
        // insert ends the work and takes the group and the rights copied so far back.
        for (const QString &right : rights)
            if (!KLModelExec(nullptr,
                             QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) "
                                            "values (?, ?, ?)"),
                             {NewGuidString(), key, right.trimmed()}))
                return false;
        // Lies after the last insert and before the commit, so an error raised at this point must
        // leave neither the new group nor any of its rights.
        KLFaultPoint("usergroup-copy-written");
        return true;
    });
    if (ok)
        newKey = key;
    return ok;
}

// A toggle: called for the default group it removes the mark, for another group it moves the mark
// there. A caller that wants to make sure a group is the default has to look at its state first.
bool UsergroupSetDefault(void *owner, const QString &usergroupNr)
{
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || !liveGroupExists(usergroupNr))
        return false;
    const qint64 isdefault = KLModelFirstNumber(
        nullptr, QStringLiteral("select isdefault from usergroups where usergroup_nr = :ugkey"),
        {{QStringLiteral("ugkey"), usergroupNr}});
    // Removing the mark is a single statement and asks no question; afterwards no group is the
    // default until another is chosen.
    if (isdefault != 0)
        return KLModelExec(nullptr,
                           QStringLiteral("update usergroups set isdefault = 0, lastchange = :utcnow where "
                                          "usergroup_nr = ?"),
                           {usergroupNr});
    const QString question =
        QStringLiteral("Wollen Sie wirklich die Rechtegruppe\r\n\r\n\"%1\"\r\n\r\nals Standardgruppe für alle "
                       "zukünftig erfassten Mitarbeiter festlegen?")
            .arg(liveGroupname(usergroupNr));
    // The question comes before the transaction starts, so no locks are held while the dialog
    // waits for an answer.
    if (!AskYesNo(owner, question, QStringLiteral("Standardrechtegruppe festlegen"), QString()))
        return false;
    // Clearing the old mark and setting the new one belong together. Separately, a failure in
    // between would leave the installation without a default group, and in the other order the
    // clearing would wipe out the mark just set.
    return inTransaction([&] {
        // Touches marked rows and those where the column is null, so afterwards the column holds 0
        // in all rows before one is set to 1. Rows that already hold 0 keep their change time.
        if (!KLModelExec(nullptr,
                         QStringLiteral("update usergroups set isdefault = 0, lastchange = :utcnow where "
                                        "isdefault <> 0 or isdefault is null"),
                         {}))
            return false;
        // Marks the moment when no group is the default. An error here must bring the former
        // default back through the rollback.
        KLFaultPoint("usergroup-defaults-cleared");
        return KLModelExec(nullptr,
                           QStringLiteral("update usergroups set isdefault = 1, lastchange = :utcnow where "
                                          "usergroup_nr = ?"),
                           {usergroupNr});
    });
}

// Serves as text and as a test: UsergroupDelete takes an empty result to mean that nobody is
// connected with the group.
QString UsergroupMemberListText(const QString &usergroupNr)
{
    if (!isKey(usergroupNr))
        return QString();
    // Each part is protected against null on its own, because joining a null with a text gives
    // null in standard SQL and would lose the whole name when one half is missing.
    const QString name = KLDBConcatSQL({KLDBIfNullSQL(QStringLiteral("u.firstname"), QString()), QStringLiteral("' '"),
                                        KLDBIfNullSQL(QStringLiteral("u.lastname"), QString())},
                                       255);
    // Does not ask whether the employee is active, unlike UsergroupMembersSQL. The list may
    // therefore name people who are not shown in the tree but whose membership would end with the
    // group.
    const QStringList names = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select %1 as membername from users u inner join userusergroups uug on uug.user_nr = "
                       "u.user_nr where uug.usergroup_nr = :ugkey and uug.storniert is null and u.storniert is null "
                       "order by u.firstname, u.lastname")
            .arg(name),
        {{QStringLiteral("ugkey"), usergroupNr}});
    QString text;
    // Lines are numbered from 1, each ending with a line break. The name is inserted last, so a
    // percent sign with a digit inside a name is not taken for a placeholder.
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("%1. %2\r\n").arg(i + 1).arg(names.at(i));
    return text;
}

bool UsergroupDelete(void *owner, const QString &usergroupNr, bool ask)
{
    // The cheap tests come before the query for the live group, so a refused call causes no
    // database access for it and no question is shown for a group that is already gone.
    if (!KLHasRight(kUsergroupRightDelete) || !isKey(usergroupNr) || UsergroupIsFixed(usergroupNr) ||
        !liveGroupExists(usergroupNr))
        return false;
    // Switching ask off skips this first question only. The question about connected employees
    // still appears, because the caller cannot have known about them.
    if (ask &&
        !AskYesNoQuestion(owner,
                          QStringLiteral("Wollen Sie die Rechtegruppe\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
                              .arg(liveGroupname(usergroupNr)),
                          QStringLiteral("Rechtegruppe löschen"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoDelete"), mrYes))
        return false;
    // Read after the first answer, so the list shows the members at the moment of the second
    // question.
    const QString members = UsergroupMemberListText(usergroupNr);
    if (!members.isEmpty() &&
        !AskYesNo(owner,
                  QStringLiteral("Es sind noch folgende Mitarbeiter mit dieser Rechtegruppe verbunden:\r\n\r\n%1\r\n"
                                 "Wollen Sie die Rechtegruppe trotzdem löschen?")
                      .arg(members),
                  QStringLiteral("Mitarbeiter in Rechtegruppe"), QString()))
        return false;
    return UsergroupDeleteInDB(usergroupNr);
}

// The deletion without questions, also usable on its own, which is why it repeats the tests of
// right, key and fixed group. Memberships and group are cancelled by a time stamp; the assigned
// rights keep their rows untouched.
bool UsergroupDeleteInDB(const QString &usergroupNr)
{
    if (!KLHasRight(kUsergroupRightDelete) || !isKey(usergroupNr) || UsergroupIsFixed(usergroupNr))
        return false;
    const QString by = KLModelCreatorNr();
    return inTransaction([&] {
        // A group without members changes no row here, and that is no failure; therefore the row
        // count is not asked for, in contrast to the group itself.
        if (!KLModelExec(nullptr,
                         QStringLiteral("update userusergroups set storniert = :now, lastchange = :utcnow where "
                                        "usergroup_nr = ? and storniert is null"),
                         {usergroupNr}))
            return false;
        KLFaultPoint("usergroup-members-cancelled");
        // Here the count decides. If the group is missing or already cancelled, no row changes,
        // the work answers false, and the cancelled memberships are restored by the rollback.
        return KLModelExecRows(nullptr,
                               QStringLiteral("update usergroups set storniert = :now, lastchange = :utcnow, "
                                              "storniertvon_nr = ? where usergroup_nr = ? and storniert is null"),
                               {by, usergroupNr})
               > 0;
    });
}

// An employee who is already a member counts as success without a write, so repeated calls do not
// pile up rows. A former membership is not revived but gets a new row; UsergroupSetMembership does
// it the other way and reuses the old one.
bool UsergroupAddMember(const QString &usergroupNr, const QString &userNr)
{
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || !isKey(userNr) ||
        !mayTouchMembershipOf(usergroupNr))
        return false;
    const qint64 active = KLModelFirstNumber(
        nullptr,
        QStringLiteral("select count(*) from userusergroups where user_nr = :ukey and usergroup_nr = :ugkey and "
                       "storniert is null"),
        {{QStringLiteral("ukey"), userNr}, {QStringLiteral("ugkey"), usergroupNr}});
    if (active > 0)
        return true;
    return KLModelExec(nullptr,
                       QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, "
                                      "lastchange) values (?, ?, ?, :utcnow)"),
                       {NewGuidString(), userNr, usergroupNr});
}

bool UsergroupAddMemberByPicker(void *owner, const QString &usergroupNr)
{
    // Tested before the picker opens, so nobody chooses an employee in vain for lack of the edit
    // right. UsergroupAddMember tests again and adds the administrator rule for the fixed group.
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr))
        return false;
    QString userNr;
    // The condition is added to the picker's own query, where u is the user table. A cancelled
    // picker ends the call with false and without a write.
    if (!ShowUserPicker(owner, userNr, QStringLiteral("u.loginmode <> 1"), QStringLiteral("Mitarbeiter auswählen"),
                        QStringLiteral("Bitte wählen Sie den Mitarbeiter den Sie der Rechtegruppe hinzufügen wollen.")))
        return false;
    return UsergroupAddMember(usergroupNr, userNr);
}

bool UsergroupRemoveMember(void *owner, const QString &userusergroupNr, const QString &displayName)
{
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(userusergroupNr))
        return false;
    // The caller gives only the key of the membership row, so the group has to be looked up to
    // know whether the administrator rule applies. This happens before the question, so a refused
    // user is not asked first.
    const QString group = KLModelFirstValue(
        nullptr, QStringLiteral("select usergroup_nr from userusergroups where userusergroup_nr = :key"),
        {{QStringLiteral("key"), userusergroupNr}});
    if (!mayTouchMembershipOf(group))
        return false;
    if (!AskYesNo(owner,
                  QStringLiteral("Mitarbeiter \"%1\" wirklich aus der Rechtegruppe entfernen?").arg(displayName),
                  QStringLiteral("Mitarbeiter löschen"), kMemberRemovalDontAsk))
        return false;
    // If the membership was cancelled by someone else while the question was open, no row changes
    // and the answer is false.
    return KLModelExecRows(nullptr,
                           QStringLiteral("update userusergroups set storniert = :now, lastchange = :utcnow where "
                                          "userusergroup_nr = ? and storniert is null"),
                           {userusergroupNr})
           > 0;
}

// Sets the wanted state instead of toggling, so the same call can be repeated without harm. It
// suits check boxes, whereas UsergroupRemoveMember starts from a known membership row and asks
// first.
bool UsergroupSetMembership(const QString &userNr, const QString &usergroupNr, bool member)
{
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(userNr) || !isKey(usergroupNr) ||
        !mayTouchMembershipOf(usergroupNr))
        return false;
    // Removing a membership that does not exist changes no row. As no count is asked for, this is
    // not reported as a failure.
    if (!member)
        return KLModelExec(nullptr,
                           QStringLiteral("update userusergroups set storniert = :now, lastchange = :utcnow where "
                                          "user_nr = ? and usergroup_nr = ? and storniert is null"),
                           {userNr, usergroupNr});
    // Searches cancelled rows as well, on purpose: a former membership is to be found so that it
    // can be revived instead of being added a second time.
    const QString found = KLModelFirstValue(
        nullptr,
        QStringLiteral("select userusergroup_nr from userusergroups where user_nr = :ukey and usergroup_nr = :ugkey"),
        {{QStringLiteral("ukey"), userNr}, {QStringLiteral("ugkey"), usergroupNr}});
    // If the row found is live, the update matches nothing and the member stays as is, with the
    // change time untouched. If it is cancelled, clearing the stamp brings it back under its old
    // key.
    if (!found.isEmpty())
        return KLModelExec(nullptr,
                           QStringLiteral("update userusergroups set storniert = null, lastchange = :utcnow where "
                                          "user_nr = ? and usergroup_nr = ? and storniert is not null"),
                           {userNr, usergroupNr});
    return KLModelExec(nullptr,
                       QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, "
                                      "lastchange) values (?, ?, ?, :utcnow)"),
                       {NewGuidString(), userNr, usergroupNr});
}

// The last parameter works in both directions: the caller passes the assignment key it knows, or
// an empty text to have it looked up, and gets the key back after a successful tick. Result values
// tell a refusal before the write from a write that failed.
TUsergroupRightTick UsergroupSetRight(const QString &usergroupNr, const QString &rightNr, bool ticked,
                                      QString &usergrouprightNr)
{
    // Stands before the test of the right, so the explanation is shown to anyone who tries to
    // change the fixed group. The separate result lets the caller set the tick back without a
    // second message.
    if (UsergroupIsFixed(usergroupNr)) {
        ShowMessageOwner(nullptr, kUsergroupFixedRightsMessage, QString(), TMsgDlgType::mtInformation);
        return TUsergroupRightTick::FixedGroup;
    }
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || !isKey(rightNr))
        return TUsergroupRightTick::Refused;
    // Empty is allowed and means unknown, but a text that is not a key is refused. Otherwise it
    // would reach the update, match nothing, and look like a stored tick.
    if (!usergrouprightNr.isEmpty() && !isKey(usergrouprightNr))
        return TUsergroupRightTick::Refused;
    // Ticking searches all rows, so that a cancelled assignment is found and revived. Unticking
    // searches live ones alone, because there is nothing to cancel in the others.
    const auto lookup = [&](bool liveOnly) {
        return KLModelFirstValue(nullptr,
                                 QStringLiteral("select usergroupright_nr from usergrouprights where usergroup_nr = "
                                                ":ugkey and right_nr = :rkey%1")
                                     .arg(liveOnly ? QStringLiteral(" and storniert is null") : QString()),
                                 {{QStringLiteral("ugkey"), usergroupNr}, {QStringLiteral("rkey"), rightNr}})
            .trimmed();
    };
    bool ok = false;
    if (ticked) {
        QString key = usergrouprightNr.isEmpty() ? lookup(false) : usergrouprightNr;
        // Example: a right is ticked, unticked and ticked again. The first tick inserts a row, the
        // second call stamps it as cancelled, the third clears the stamp, and the table still
        // holds one row for the pair.
        if (!key.isEmpty()) {
            ok = KLModelExec(nullptr,
                             QStringLiteral("update usergrouprights set storniert = null, lastchange = :utcnow where "
                                            "usergroupright_nr = ?"),
                             {key});
        } else {
            key = NewGuidString();
            ok = KLModelExec(nullptr,
                             QStringLiteral("insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr, "
                                            "lastchange) values (?, ?, ?, :utcnow)"),
                             {key, rightNr, usergroupNr});
        }
        // Handed out only after success. After unticking, the caller's key is left as it is, so
        // the next tick can go straight to the same row.
        if (ok)
            usergrouprightNr = key;
    } else {
        const QString key = usergrouprightNr.isEmpty() ? lookup(true) : usergrouprightNr;
        // No live assignment means that the wanted state is already there, so it counts as
        // written.
        ok = key.isEmpty() ||
             KLModelExec(nullptr,
                         QStringLiteral("update usergrouprights set storniert = :now, lastchange = :utcnow where "
                                        "usergroupright_nr = ? and storniert is null"),
                         {key});
    }
    return ok ? TUsergroupRightTick::Written : TUsergroupRightTick::Failed;
}

// Takes a list of right keys separated by semicolons, each with or without double quotes, and adds
// those the group does not have yet. The group gets all of them or, if one insert fails, none.
bool UsergroupAddRights(const QString &usergroupNr, const QString &rightList)
{
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || UsergroupIsFixed(usergroupNr))
        return false;
    QStringList rights;
    for (QString token : rightList.split(u';', Qt::SkipEmptyParts)) {
        token = token.trimmed();
        // The length is tested because a single quote character both starts and ends the text;
        // without the test the computed length would be negative. Trimming again afterwards
        // removes blanks that stood inside the quotes.
        if (token.size() >= 2 && token.startsWith(u'"') && token.endsWith(u'"'))
            token = token.mid(1, token.size() - 2).trimmed();
        // Parts that are not keys are skipped without a message. A list without any valid key
        // leads to an empty transaction and the answer true.
        if (KLIsGuidKeyText(token))
            rights << token;
    }
    return inTransaction([&] {
        for (const QString &right : rights) {
            const qint64 active = KLModelFirstNumber(
                nullptr,
                QStringLiteral("select count(*) from usergrouprights where usergroup_nr = :ugkey and right_nr = "
                               ":rkey and storniert is null"),
                {{QStringLiteral("ugkey"), usergroupNr}, {QStringLiteral("rkey"), right}});
            // Rights already assigned are passed over, so a list that partly overlaps with the
            // group is fine and gives no double rows.
            if (active == 0 &&
                !KLModelExec(nullptr,
                             QStringLiteral("insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr, "
                                            "lastchange) values (?, ?, ?, :utcnow)"),
                             {NewGuidString(), right, usergroupNr}))
                return false;
        }
        return true;
    });
}

bool UsergroupRemoveRight(const QString &usergroupNr, const QString &usergrouprightNr)
{
    // Refuses the fixed group silently, unlike UsergroupSetRight, which explains itself with a
    // message.
    if (!KLHasRight(kUsergroupRightEdit) || !isKey(usergroupNr) || UsergroupIsFixed(usergroupNr) ||
        !isKey(usergrouprightNr))
        return false;
    // the row must belong to the group named: the fixed group's rows stay
    return KLModelExecRows(nullptr,
                           QStringLiteral("update usergrouprights set storniert = :now, lastchange = :utcnow where "
                                          "usergroupright_nr = ? and usergroup_nr = ? and storniert is null"),
                           {usergrouprightNr, usergroupNr})
           > 0;
}

// Rebuilds the table of rights on the main connection after a question. A refused right, a
// declined question and a failed run all answer false, so the caller cannot tell them apart by the
// result.
bool UsergroupRecreateRights(void *owner)
{
    if (!KLHasRight(kUsergroupRightEdit))
        return false;
    if (!AskYesNo(owner, QStringLiteral("Wollen Sie wirklich die Rechte in der Datenbank neu generieren?"),
                  QStringLiteral("Systemmeldung"), QString()))
        return false;
    // Turns an exception from the rebuild into the answer false, in line with the other services,
    // so the tree that called it needs no handler of its own.
    try {
        return KLUpdateAllUserrights(mainConnection());
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace kl
