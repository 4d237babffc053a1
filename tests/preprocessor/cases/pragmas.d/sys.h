/*
 * Declares itself a system header before it warns and emits sys_body.
 */
#pragma ZORB system_header
#warning still shown
sys_body
