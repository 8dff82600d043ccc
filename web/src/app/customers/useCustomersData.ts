// Loading and saving for the customers page: the customers with the plan list, the sparkline
// histories, the dialog's save, the table's inline stage and plan, and the logged contact.
import { toast } from "sonner";
import { db } from "@/lib/db";
import { errorText, failureText } from "@/lib/errors";
import { announceSaved } from "@/lib/events";
import { todayIso } from "@/lib/format";
import { saveThen, useHostData } from "@/lib/hostData";
import type { Customer } from "@/lib/records";
import { getSetting } from "@/lib/settings";
import { logActivity, recordHistory } from "./history";
import { useHistoryStore } from "./historyStore";
import { customerPayload, wholeRecord, type CustomerForm } from "./logic";

export function useCustomersData() {
  const data = useHostData(async () => {
    const [customers, plans] = await Promise.all([db.customersList(), getSetting("customer_plans")]);
    return { customers, plans };
  });
  const customers = data.data?.customers;
  const plans = data.data?.plans ?? [];
  const histories = useHistoryStore();

  const setPlans = (next: string[]) => data.setData((d) => ({ customers: d?.customers ?? [], plans: next }));

  /** Saves the dialog's form; false (with the reason toasted) keeps the dialog and what was typed.
   *  `onStored` learns the id of a new record that is stored although its history write failed. */
  const saveForm = async (form: CustomerForm, onStored: (id: string) => void): Promise<boolean> => {
    const old = form.id ? (customers?.find((c) => c.id === form.id) ?? null) : null;
    const result = customerPayload(form, old);
    if ("error" in result) {
      toast.error(result.error);
      return false;
    }
    const payload = result.ok;
    let storedId: string | null = null;
    const saved = await saveThen(
      async () => {
        const id = await db.customersUpsert(payload);
        storedId = id;
        await recordHistory(id, old, payload);
        histories.forget(id);
      },
      { label: "customer", reload: data.reload },
    );
    if (!saved && storedId !== null) {
      // The record is in, only its history is not: list it, and let the dialog save over it
      // instead of creating the customer a second time.
      if (!form.id) onStored(storedId);
      await data.reload();
    }
    return saved;
  };

  /** Stage and plan straight from the table: the row changes in place once the host has it. */
  const changeInline = async (c: Customer, patch: Partial<Customer>, label: string) => {
    const next = { ...c, ...patch };
    try {
      await db.customersUpsert(wholeRecord(next));
      data.setData((d) => ({ plans: d?.plans ?? [], customers: (d?.customers ?? []).map((x) => (x.id === c.id ? next : x)) }));
      await recordHistory(c.id, c, next);
      histories.forget(c.id);
      announceSaved(label);
    } catch (e) {
      toast.error(errorText(e));
    }
  };

  const logContact = async (c: Customer) => {
    try {
      await logActivity(c.id, { kind: "contact", text: "Logged manual contact" });
      // The founder's own calendar day, as everywhere else on this page.
      await db.customersUpsert({ id: c.id, last_contact: todayIso() });
    } catch (e) {
      toast.error(failureText(e));
    }
    await data.reload();
  };

  return { data, customers, plans, setPlans, histories, saveForm, changeInline, logContact };
}
